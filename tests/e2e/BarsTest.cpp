// The two bars as a player meets them: the lobby row, the start tap, the item row during a match, the pause
// button, an item used and one missing, and the new-game panel's choices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameLaunch.h"
#include "Screenshot.h"
#include "cards/CCard.h"
#include "cards/effects/FlyingObjects.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/app/AppTexts.h"
#include "data/user/UserItemData.h"
#include "data/user/UserPlayData.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/text/UILabel.h"
#include "framework/popups/UIPopupBase.h"
#include "match/StageManager.h"
#include "match/hud/BotUI.h"
#include "match/hud/TopUI.h"

namespace {

constexpr const char* kHint = "UI Root/BotPanel/ItemIcons/Hint";
constexpr const char* kNewGame = "UI Root/BotPanel/ItemIcons/NewGame";

std::string LabelText(const std::string& path) {
    engine::GameObject* obj = engine::GameObject::Find(path);
    auto* label = obj ? obj->GetComponent<engine::UILabel>() : nullptr;
    return label ? label->text() : std::string("<none>");
}

bool Shown(const std::string& path) {
    engine::GameObject* obj = engine::GameObject::Find(path);
    return obj && obj->activeInHierarchy();
}

// Where a panel choice lies now: the new-game button travels under the overlay's backdrop while the panel is open.
std::string ChoicePath(engine::GameObject* newGameButton, const std::string& name) {
    // The button must be looked up before the panel opens, while kNewGame still leads to it; its
    // current path is then asked for at each tap. A null button gives the bare choice name.
    return newGameButton ? newGameButton->Path() + "/" + name : name;
}

// Each test starts in the lobby with the start tap enabled. A fatal failure in SetUp keeps the
// test body from running, so the tests use the stage without checking it again.
class BarsE2E : public ::testing::Test {
protected:
    void SetUp() override {
        game.LaunchReturningPlayer();
        stage = game.RunUntilStartTap();
        ASSERT_NE(stage, nullptr) << "the lobby enables its start tap";
        world().RunFrames(30);
    }

    test::TestWorld& world() { return game.world(); }

    // Goes through the existing AppManager on each call, so no reference is kept that a restart
    // would leave dangling.
    UserItemData& Items() { return *AppManager::Existing()->UserItem(); }

    void Screenshot(const std::string& name) { test::SaveScreenshot(world(), name); }

    void StartMatch() {
        ASSERT_TRUE(world().Tap("UI Root/IngameUI/TouchToStart"));
        CardManager* cards = CardManager::Existing();
        // The status alone is not enough: cards may still be in motion when play begins, and the
        // tests need a table at rest. The 40 frames after it give the bars time to finish their
        // slides.
        ASSERT_TRUE(world().RunUntil(
            [&] { return stage->GetGameStatus() == GAME_STATUS::GAMEPLAY && !cards->_isCardProcessing; }, 1500));
        world().RunFrames(40);
    }

    test::GameLaunch game;
    // Belongs to the running game; after a restart it has to be fetched again through
    // RunUntilStartTap.
    StageManager* stage = nullptr;
};

TEST_F(BarsE2E, TheLobbyShowsBothBarsAndTheMatchSwapsInTheItemRow) {
    EXPECT_TRUE(Shown("UI Root/BotPanel/LobbyIcons/Record"));
    EXPECT_TRUE(Shown("UI Root/TopPanel/Coin"));
    EXPECT_TRUE(Shown("UI Root/TopPanel/Combo"));
    EXPECT_FALSE(Shown("UI Root/TopPanel/Pause")) << "the lobby layout has no pause button";
    EXPECT_FALSE(Shown(kHint)) << "the item row waits for a match";
    Screenshot("lobby_bars.png");

    // Set before the match, so the item row must already show the right count when it appears.
    Items().hint = 7;
    world().RunFrames(2);
    StartMatch();
    EXPECT_TRUE(Shown("UI Root/TopPanel/Pause"));
    EXPECT_TRUE(Shown("UI Root/TopPanel/Time"));
    EXPECT_TRUE(Shown(kHint));
    EXPECT_EQ(LabelText(std::string(kHint) + "/Label"), "7");
    const engine::GameObject* row = engine::GameObject::Find("UI Root/BotPanel/LobbyIcons");
    ASSERT_NE(row, nullptr);
    // Only the sign is checked here; the raised row stands at a local y of 52, as the new-game
    // panel test shows.
    EXPECT_LT(row->transform().localPosition().y, 0) << "the lobby row slid away under the screen's edge";
    Screenshot("match_bars.png");
}

// Stars granted in the lobby fly into the star counter: the sprites are seen on their way and the counter steps
// up as they land, instead of jumping to the total in the frame of the grant.
TEST_F(BarsE2E, GrantedStarsFlyIntoTheCounterBeforeItShowsThem) {
    TopUI* bar = TopUI::Instance();
    ASSERT_NE(bar, nullptr);
    const int before = Items().star;
    AppManager::Existing()->SetStarAdd(30, false);
    // The grant has already raised the record, so the counter is put back to the old total for the
    // flight to fill. From 100 stars the record holds 130 while the counter shows 100, and the 30
    // travel as six sprites.
    bar->RefreshComboLabel(before);
    const int sent = bar->FlyingStar({0, -0.3f, 0}, before, nullptr, nullptr);
    EXPECT_EQ(sent, 6);
    world().RunFrames(3);
    // Counts only sprites that are both moving and active, so those resting in the pool are left
    // out.
    auto flying = [] {
        int n = 0;
        for (CFlyingObject* f : engine::World::Current().FindObjectsOfType<CFlyingObject>())
            n += f->_isMove && f->gameObject().activeInHierarchy();
        return n;
    };
    EXPECT_GT(flying(), 0) << "the stars are on their way";
    EXPECT_EQ(bar->ShownStar(), before) << "nothing has landed yet";
    ASSERT_TRUE(world().RunUntil([&] { return bar->ShownStar() == before + 30; }, 600));
    // The counter reaches its total as the last sprite lands; two more frames let that sprite go
    // back before the count.
    world().RunFrames(2);
    EXPECT_EQ(flying(), 0) << "every sprite went back to its pool";
}

// A restart builds the interface anew: one interface root with one pair of bars and one card table, and the new
// lobby's start tap starts a match.
TEST_F(BarsE2E, ARestartLeavesOneInterface) {
    // The restart is queued as an action and carried out while a frame runs, not called from the
    // test in between frames.
    AppManager::ActionPush([] { AppManager::Existing()->AppRestart(true); });
    world().RunFrames(1);
    // The old stage does not outlive the restart, so the pointer is replaced before StartMatch
    // uses it.
    stage = game.RunUntilStartTap();
    ASSERT_NE(stage, nullptr);
    world().RunFrames(30);
    engine::World& w = engine::World::Current();
    int roots = 0;
    // Both root lists are searched, since a leftover interface could sit in either. A root already
    // marked for destruction is on its way out and is not counted.
    for (const auto* list : {&w.sceneRoots(), &w.persistentRoots()})
        for (const auto& r : *list) roots += r->name == "UI Root" && !r->IsDestroyPending();
    EXPECT_EQ(roots, 1);
    EXPECT_EQ(w.FindObjectsOfType<TopUI>(true).size(), 1u);
    EXPECT_EQ(w.FindObjectsOfType<BotUI>(true).size(), 1u);
    EXPECT_EQ(w.FindObjectsOfType<CardManager>(true).size(), 1u);
    Screenshot("lobby_after_restart.png");
    StartMatch();
    EXPECT_TRUE(Shown(kHint));
}

struct ViewEdge {
    engine::Vector3 bottom;
    bool now;
    float seconds;
};
// Keeps every view change in the order it arrives, so a test can look at the first one.
class ViewEdgeTower : public IMatchTower {
public:
    void UIScreenViewChange(engine::Vector3 bottom, bool now, float seconds) override {
        edges.push_back({bottom, now, seconds});
    }
    std::vector<ViewEdge> edges;
};

// The start tap slides the table up into play; the tower's view follows the top of the card area there over
// 0.4 s, instead of keeping its lobby height behind the cards.
TEST_F(BarsE2E, TheTowerViewFollowsTheTableIntoPlay) {
    auto tower = std::make_shared<ViewEdgeTower>();
    // Put in place after the lobby has settled and before the start tap, so the first recorded
    // edge comes from the slide into play.
    stage->Neighbours().tower = tower;
    StartMatch();
    ASSERT_FALSE(tower->edges.empty());
    const ViewEdge& slide = tower->edges.front();
    EXPECT_FALSE(slide.now);
    EXPECT_FLOAT_EQ(slide.seconds, 0.4f);
    const engine::GameObject* marker = engine::GameObject::Find("UI Root/CardParent/CardTable/UITopPos");
    ASSERT_NE(marker, nullptr);
    // The edge was sent when the slide began, while the marker is read after StartMatch has let
    // the table settle. Agreement shows that the tower was given the end position and not the
    // lobby one.
    EXPECT_NEAR(slide.bottom.y, marker->transform().position().y, 1e-3f) << "the edge where the table ended";
}

TEST_F(BarsE2E, ThePauseButtonPausesOnlyDuringPlay) {
    StartMatch();
    ASSERT_TRUE(world().Tap("UI Root/TopPanel/Pause"));
    world().RunFrames(2);
    // The status and the popup are checked separately, since either could change without the
    // other.
    EXPECT_EQ(stage->GetGameStatus(), GAME_STATUS::PAUSE);
    EXPECT_NE(UIPopupBase::GetPopupTagName(StageManager::kPausePopupTag), nullptr);
}

TEST_F(BarsE2E, AHintTapSpendsOneTheCountersFollowAndAMissingUndoOffersTheShop) {
    Items().hint = 2;
    StartMatch();
    ASSERT_TRUE(world().Tap(kHint));
    world().RunFrames(3);
    EXPECT_EQ(Items().hint, 1) << "a hint was found and spent";
    EXPECT_EQ(LabelText(std::string(kHint) + "/Label"), "1");

    // A grant from elsewhere (a reward, the shop) shows at once too.
    AppManager::Existing()->SetUndoItem(4);
    world().RunFrames(1);
    // Compared with the record and not with a fixed 4, so the check holds whether the call sets
    // the count or adds to it.
    EXPECT_EQ(LabelText("UI Root/BotPanel/ItemIcons/Undo/Label"), std::to_string(Items().undo));

    // Written straight into the record, past AppManager; the label still has to follow within a
    // frame.
    Items().undo = 0;
    world().RunFrames(1);
    EXPECT_EQ(LabelText("UI Root/BotPanel/ItemIcons/Undo/Label"), "0");
    ASSERT_TRUE(world().Tap("UI Root/BotPanel/ItemIcons/Undo"));
    world().RunFrames(20);
    UIPopupBase* offer = UIPopupBase::CurrentPopup();
    ASSERT_NE(offer, nullptr) << "no undo left: the shop is offered";
    EXPECT_EQ(offer->PopupText().value_or(""), app_data::GameText("noundoitem"));
    // The tap on an empty item must leave the count at 0 and not take it to -1.
    EXPECT_EQ(Items().undo, 0);
}

TEST_F(BarsE2E, TheNewGamePanelRetriesKeepingTheStreakAndLeavesToTheLobby) {
    StartMatch();
    // Without a streak, and with no coins earned, Exit leads straight to the lobby.
    AppManager::Existing()->UserPlay()->winningStreak = 0;
    // Found while the button is still in the item row; the pointer serves both openings of the
    // panel, as a retry does not rebuild the interface.
    engine::GameObject* button = engine::GameObject::Find(kNewGame);
    ASSERT_TRUE(world().Tap(kNewGame));
    world().RunFrames(15);
    BotUI* bar = BotUI::Instance();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsNewGameBgOn());
    Screenshot("match_newgame_panel.png");
    ASSERT_TRUE(world().Tap(ChoicePath(button, "Retry")));
    world().RunFrames(2);
    EXPECT_FALSE(bar->IsNewGameBgOn()) << "every choice closes the panel";
    CardManager* cards = CardManager::Existing();
    // The same wait as in StartMatch, but without a start tap: Retry has to deal and enter play by
    // itself.
    ASSERT_TRUE(world().RunUntil(
        [&] { return stage->GetGameStatus() == GAME_STATUS::GAMEPLAY && !cards->_isCardProcessing; }, 1500))
        << "the same deal is dealt again and played";
    world().RunFrames(20);

    ASSERT_TRUE(world().Tap(kNewGame));
    world().RunFrames(15);
    ASSERT_TRUE(world().Tap(ChoicePath(button, "Exit")));
    ASSERT_TRUE(world().RunUntil([&] { return stage->GetGameStatus() == GAME_STATUS::LOBBY; }, 600))
        << "no coins earned and no streak: straight back to the lobby";
    world().RunFrames(10);
    EXPECT_FALSE(Shown(kHint));
    EXPECT_EQ(AppManager::Existing()->UserPlay()->winningStreak, 0);
    // The height is read only after the slide has ended, because the check below wants exactly 52.
    ASSERT_TRUE(world().RunUntil([&] { return !bar->IsLobbyRowSliding(); }, 100));
    EXPECT_TRUE(bar->IsLobbyRowRaised()) << "the lobby row slides back up";
    EXPECT_EQ(engine::GameObject::Find("UI Root/BotPanel/LobbyIcons")->transform().localPosition().y, 52);
    // The lobby is entered before it can start a match again; the last tap waits for that point.
    ASSERT_TRUE(world().RunUntil([&] { return stage->CanStart(); }, 900));
    world().RunFrames(20);
    EXPECT_TRUE(world().Tap("UI Root/BotPanel/LobbyIcons/Record")) << "the lobby row takes taps again";
}

// A tap beside the three choices closes the panel and the match goes on; the choices keep their own taps.
TEST_F(BarsE2E, ATapBesideTheNewGameChoicesClosesThePanel) {
    StartMatch();
    AppManager::Existing()->UserPlay()->winningStreak = 0;
    engine::GameObject* button = engine::GameObject::Find(kNewGame);
    BotUI* bar = BotUI::Instance();
    ASSERT_TRUE(button && bar);
    const engine::Vector2 size = world().backend().ScreenSize();
    // A bare screen point, halfway across and at 80% of the height: (360, 1024) on a 720 by 1280
    // screen. It is touched directly because there is no object there to name.
    const engine::Vector2 beside{size.x / 2, size.y * 0.8f};
    // The second round shows that closing puts everything back well enough for the panel to open
    // and close again.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(world().Tap(kNewGame));
        world().RunFrames(15);
        ASSERT_TRUE(bar->IsNewGameBgOn()) << round;
        world().TouchDown(beside);
        world().RunFrames(1);
        world().TouchUp(beside);
        world().RunFrames(2);
        EXPECT_FALSE(bar->IsNewGameBgOn()) << round;
        // While the panel is open the button has another parent, so an equal path proves that it
        // was moved back.
        EXPECT_EQ(button->Path(), kNewGame) << "the button is back in the item row";
        EXPECT_EQ(stage->GetGameStatus(), GAME_STATUS::GAMEPLAY);
    }
    ASSERT_TRUE(world().Tap(kNewGame));
    world().RunFrames(15);
    // After two closings by a tap beside it, the panel's own choice must still get its tap.
    ASSERT_TRUE(world().Tap(ChoicePath(button, "Exit")));
    EXPECT_TRUE(world().RunUntil([&] { return stage->GetGameStatus() == GAME_STATUS::LOBBY; }, 600));
}

}  // namespace
