#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FakePopupOpeners.h"
#include "GameLaunch.h"
#include "ScreenPlace.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/remote/CRecieveItem.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportCookRecords.h"
#include "data/user/UserItemData.h"
#include "data/user/UserWeekendEvent.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/system/Log.h"
#include "engine/timing/Clock.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/input/UICamera.h"
#include "engine/ui/text/UILabel.h"
#include "framework/core/Culture.h"
#include "framework/popups/UIPopupBase.h"
#include "match/MatchGameScene.h"
#include "match/StageManager.h"
#include "match/hud/BotUI.h"
#include "match/lobby/FirstLobbyFixture.h"
#include "match/lobby/IngameUIController.h"
#include "match/lobby/UIWinningStreak.h"
#include "match/lobby/popups/UIPopupPause.h"
#include "platform/ShareSheet.h"
#include "tower/UIVellotide.h"

namespace {

struct StoreTower : IMatchTower {
    bool Exists() const override { return true; }
    bool IsExistNextRestaurant() const override { return true; }
    int CurrentStoreClearedMenuCount() const override { return cleared; }
    std::vector<const ExportCookReward*> CurrentClearMenuRewards() const override {
        std::vector<const ExportCookReward*> out;
        for (const ExportCookReward& row : rewards) out.push_back(&row);
        return out;
    }
    int cleared = -1;
    std::vector<ExportCookReward> rewards;
};

// The overlay and the gauge as the main scene holds them, in the lobby.
class OverlayTest : public test::FirstLobbyFixture {
protected:
    void SetUp() override {
        FirstLobbyFixture::SetUp();
        if (HasFatalFailure()) return;
        stage = test::GameLaunch::Stage();
        overlay = IngameUIController::Find();
        gauge = UIWinningStreak::Find();
        ASSERT_TRUE(stage && overlay && gauge && app);
    }
    void TearDown() override {
        platform::ShareSheet::SetCurrent(nullptr);
        FirstLobbyFixture::TearDown();
    }
    std::string Text(const char* path) {
        engine::GameObject* object = engine::GameObject::Find(std::string(UIWinningStreak::kPath) + "/" + path);
        return object ? object->GetComponent<engine::UILabel>()->text() : "(missing)";
    }

    StageManager* stage = nullptr;
    IngameUIController* overlay = nullptr;
    UIWinningStreak* gauge = nullptr;
};

// The gauge stands from a streak of 2; it shows the streak, the next band's first streak and the bonus that band
// brings, and the way through the present band.
TEST_F(OverlayTest, TheStreakGaugeShowsTheBandTheStreakIsIn) {
    struct Case {
        int streak;
        bool shown;
        int next;
        int bonus;
        float fill;
    };
    const std::string sub = DataManager::Existing()->GetGameText("winsinarow_sub");
    for (auto [streak, shown, next, bonus, fill] : std::initializer_list<Case>{{1, false, 0, 0, 0},
                                                                               {2, true, 6, 15, 1.f / 6},
                                                                               {5, true, 6, 15, 4.f / 6},
                                                                               {6, true, 11, 20, 0},
                                                                               {25, true, 31, 35, 4.f / 11},
                                                                               {95, true, 121, 60, 4.f / 31}}) {
        gauge->OffWinningStreakObj(true);
        app->UserPlay()->winningStreak = streak;
        gauge->OnWinningStreakObj();
        ASSERT_EQ(gauge->IsShown(), shown) << streak;
        if (!shown) continue;
        EXPECT_EQ(Text("Container/Bg/Label"), Format::Number(streak));
        EXPECT_EQ(Text("Container/Bg/Guage/Label"), Format::Number(next) + " " + sub) << streak;
        EXPECT_EQ(Text("Container/Bg/Guage/Bonus"), "+" + std::to_string(bonus) + "%") << streak;
        auto* fillSprite = engine::GameObject::Find(std::string(UIWinningStreak::kPath) + "/Container/Bg/Guage");
        EXPECT_NEAR(fillSprite->GetComponent<engine::UISprite>()->fillAmount(), fill, 1e-4) << streak;
    }
    gauge->OffWinningStreakObj(false);
    EXPECT_TRUE(gauge->IsHiding()) << "the hide clip plays first";
    EXPECT_TRUE(world.RunUntil([&] { return !gauge->IsShown(); }, 50));
    gauge->OffWinningStreakObj(false);
    EXPECT_FALSE(gauge->IsHiding()) << "a hidden gauge stays as it is";
}

// After a restaurant is cleared the tower has no current floor; the gauge's fill must not read before its first
// step then. With a floor it fills to its step and the lobby is not held when the gift popup cannot open.
TEST_F(OverlayTest, TheEventGaugeFillsToItsStepAndSurvivesAClearedStore) {
    test::FakePopupOpeners openers([](std::string_view) { return nullptr; });  // neither reward popup opens
    auto tower = std::make_shared<StoreTower>();
    stage->Neighbours().tower = tower;
    app->SetThemeID(1000);
    struct Case {
        int cleared;
        float value;
        bool runs;
    };
    for (auto [cleared, value, runs] :
         std::initializer_list<Case>{{-1, 1.0f, true}, {0, 0.0f, false}, {3, 0.53f, true}}) {
        tower->cleared = cleared;
        overlay->RefreshChristmasGauge(true, false);
        overlay->SetPumpkinGauge();
        EXPECT_EQ(overlay->_isPumpkinGraphProc, runs) << cleared;
        ASSERT_TRUE(world.RunUntil([&] { return !overlay->_isPumpkinGraphProc; }, 200)) << cleared;
        EXPECT_NEAR(overlay->EventGaugeValue(), value, 1e-4) << cleared;
    }
    EXPECT_EQ(overlay->GiftSprite(2), "h_gift_3_O");
    EXPECT_EQ(overlay->GiftSprite(3), "h_gift_4_C");
    app->SetThemeID(0);
}

// The share reward follows a share that reported success, not the mere return to the app.
TEST_F(OverlayTest, TheShareRewardIsPaidOnlyForAShareThatWorked) {
    auto sheet = std::make_shared<platform::FakeShareSheet>();
    platform::ShareSheet::SetCurrent(sheet);
    const int stars = app->UserItem()->star;

    sheet->installed = false;
    overlay->ClickFbShare();
    world.LoseFocus();
    world.GainFocus();
    world.RunFrames(5);
    EXPECT_EQ(app->UserItem()->star, stars) << "no share target: nothing shared, nothing paid";
    EXPECT_FALSE(app->UserSystem()->fbShare);

    sheet->installed = true;
    overlay->ClickFbShare();
    world.LoseFocus();
    world.GainFocus();
    world.RunFrames(5);
    while (UIPopupBase* popup = UIPopupBase::CurrentPopup()) {
        popup->OnMessageParam(UIPopupMsg::Custom, 1);
        world.RunFrames(20);
    }
    EXPECT_EQ(app->UserItem()->star, stars + IngameUIController::kShareRewardStars);
    EXPECT_TRUE(app->UserSystem()->fbShare);

    overlay->ClickFbShare();
    world.LoseFocus();
    world.GainFocus();
    world.RunFrames(5);
    EXPECT_EQ(app->UserItem()->star, stars + IngameUIController::kShareRewardStars) << "once per player";
}

// The lobby switch plays a button's appearing only on the first of a run of switches that find it due; a switch
// that hides it starts the run again. Countdowns keep their text in total hours.
TEST_F(OverlayTest, TheLobbySwitchShowsDueButtonsAndPlaysTheirAppearingOnce) {
    UserEventData* event = app->UserEvent();
    event->eventPackage_CurrentId = static_cast<EVENT_PACKAGE_ID>(1);
    event->eventPackage_ExpireTime = AppManager::Now() + 30 * engine::kTicksPerHour;
    app->UserLuckyCard()->finishTime = AppManager::Now() + 2 * engine::kTicksPerHour;
    overlay->SwitchTabToPlay(true);
    overlay->SwitchTabToPlay(true);
    EXPECT_EQ(overlay->SuperSaleAniIndex(), 2);
    EXPECT_EQ(overlay->LuckyCardAniIndex(), 2);
    EXPECT_TRUE(overlay->SuperSaleButton().Shown());
    EXPECT_TRUE(overlay->LuckyCardButton().Shown());
    EXPECT_EQ(overlay->GetLuckyTimeString(), "02:00:00");
    EXPECT_FALSE(overlay->WeekendEventButton().Shown()) << "the test clock stands on a Monday";
    overlay->SwitchTabToPlay(false);
    EXPECT_EQ(overlay->SuperSaleAniIndex(), 0);
    EXPECT_EQ(overlay->LuckyCardAniIndex(), 0);
    EXPECT_FALSE(overlay->SuperSaleButton().Shown());
    EXPECT_FALSE(overlay->TapToPlay()->activeSelf());

    // A sale whose time runs out while the lobby shows it takes its button away.
    overlay->SwitchTabToPlay(true);
    world.clock().AdvanceSeconds(31 * 3600);
    world.RunFrames(60);
    EXPECT_FALSE(overlay->SuperSaleButton().Shown());
}

// The card effects' corners of the card area: above the bottom bar's anchor and below the table's top row, left
// to right, once a run.
TEST_F(OverlayTest, TheCardAreaLiesBetweenTheTopRowAndTheBottomAnchor) {
    IngameUIController::_cornerPos.reset();
    overlay->CheckCornerPos();
    ASSERT_TRUE(IngameUIController::_cornerPos);
    const auto corners = *IngameUIController::_cornerPos;
    EXPECT_LT(corners[0].x, corners[1].x);
    EXPECT_FLOAT_EQ(corners[0].y, corners[1].y);
    EXPECT_GT(corners[1].y, corners[2].y);
    EXPECT_FLOAT_EQ(corners[2].y, corners[3].y);
    EXPECT_NEAR(IngameUIController::_cardPanelCenter.y, (corners[0].y + corners[3].y) / 2, 1e-3);
    IngameUIController::_cornerPos->at(0).x = 1234;
    overlay->CheckCornerPos();
    EXPECT_EQ(IngameUIController::_cornerPos->at(0).x, 1234) << "computed once";
    IngameUIController::_cornerPos.reset();
}

// A card follows the finger: the point under it holds while the finger rests, in frames that bring no touch.
TEST_F(OverlayTest, ThePointerPointHoldsWhileTheFingerRests) {
    const engine::UICamera* camera = overlay->_uiCamera();
    ASSERT_NE(camera, nullptr);
    for (const engine::Vector2 at : {engine::Vector2{100, 300}, engine::Vector2{420, 900}}) {
        world.TouchDown(at);
        world.RunFrames(5);
        const engine::Vector3 expected = camera->ScreenToWorldPoint(at);
        const engine::Vector3 point = overlay->GetScreenToWorld({7, 7, 7});
        EXPECT_FLOAT_EQ(point.x, expected.x) << at.x;
        EXPECT_FLOAT_EQ(point.y, expected.y) << at.y;
        world.TouchUp(at);
        world.RunFrames(1);
    }
}

// The manager's countdown: hours while an hour or more is left, then minutes and seconds; at its end the
// countdown goes and the button stays.
TEST_F(OverlayTest, TheManagerCountdownRunsToItsEnd) {
    app->UserResManager()->pointUpTime = AppManager::Now() + 25 * engine::kTicksPerHour;
    // As after the manager's first showing: the lobby keeps its button from then on.
    app->UserResManager()->firstShow = true;
    overlay->OnResManagerIcon();
    auto* label = engine::GameObject::Find("UI Root/IngameUI/ResManager/Container/Obj/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<engine::UILabel>()->text(), "25:00:00");
    world.clock().AdvanceSeconds(25 * 3600 - 90);
    world.RunSeconds(1.5f);
    EXPECT_EQ(label->GetComponent<engine::UILabel>()->text().size(), 5u) << "01:29 style below the hour";
    world.clock().AdvanceSeconds(120);
    world.RunSeconds(1.5f);
    EXPECT_FALSE(label->activeSelf());
    EXPECT_TRUE(overlay->ResManagerButton().Shown());
}

// The weekend and manager countdowns keep the time they last showed for the popups that mirror them; it follows
// the clock once a second and stands at what was left when the countdown ends.
TEST_F(OverlayTest, TheWeekendAndManagerCountdownsKeepTheTimeLeft) {
    constexpr int64_t h = engine::kTicksPerHour;
    // A Friday morning: the lobby keeps its weekend button and countdown for the whole test.
    const engine::DateTime today = engine::ToDateTime(AppManager::Now());
    world.clock().SetLocal(engine::MakeTicks(today.year, today.month, today.day, 10) +
                           (5 - today.dayOfWeek + 7) % 7 * 24 * h);
    ASSERT_TRUE(UserWeekendEvent::CheckWeekendEventEnable());
    WeekendEventData* weekend = app->UserWeekendEvent()->GetCurrentWeekendEventData();
    ASSERT_NE(weekend, nullptr);
    const struct {
        const char* name;
        std::function<void(engine::Ticks end)> start;
        int64_t IngameUIController::*span;
        const char* label;
        const char* shown;
    } cases[] = {
        {"weekend",
         [&](engine::Ticks end) {
             weekend->endTicks = end;
             overlay->StartWeekendEventTime();
         },
         &IngameUIController::weekendEventTimeSpan, "WeekendEvent/Container/Obj/Label", "D-2"},
        {"manager",
         [&](engine::Ticks end) {
             app->UserResManager()->pointUpTime = end;
             overlay->StartResManagerTime();
         },
         &IngameUIController::resManagerTimeSpan, "ResManager/Container/Obj/Label", "51:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Ticks end = AppManager::Now() + 51 * h;
        c.start(end);
        EXPECT_EQ(overlay->*c.span, 51 * h);
        auto* label = engine::GameObject::Find(std::string(IngameUIController::kPath) + "/" + c.label);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetComponent<engine::UILabel>()->text(), c.shown);
        world.clock().AdvanceSeconds(3600);
        world.RunSeconds(1.5f);
        // The frames of the wait move the clock on after the tick.
        EXPECT_NEAR(double(overlay->*c.span), double(end - AppManager::Now()), 1.5 * engine::kTicksPerSecond);
        EXPECT_LT(overlay->*c.span, 50 * h);
        world.clock().AdvanceSeconds(51 * 3600);
        world.RunSeconds(1.5f);
        EXPECT_LE(overlay->*c.span, 0);
    }
}

// The manager and lucky-spin buttons stand on the table's felt with the lobby's other buttons, below the top of the
// resting table (the tower shows above it), inside the screen's width.
TEST_F(OverlayTest, TheManagerAndSpinButtonsStandOnTheFeltBelowTheTower) {
    CardManager* cards = stage->Cards();
    ASSERT_NE(cards, nullptr);
    cards->MidCardPos(true);
    world.RunFrames(2);
    const engine::GameObject* felt = engine::GameObject::Find("UI Root/CardParent/CardTable/Bg");
    ASSERT_NE(felt, nullptr);
    const engine::Rect table = test::ScreenRect(*felt->GetComponent<engine::UIWidget>());
    const engine::Vector2 screen = world.backend().ScreenSize();
    for (const char* path : {"UI Root/IngameUI/ResManager/Container", "UI Root/IngameUI/LuckySpin/Container"}) {
        const engine::Rect at = test::ScreenRect(*engine::GameObject::Find(path)->GetComponent<engine::UIWidget>());
        EXPECT_LE(at.y + at.height, table.y + table.height) << path << " stands on the felt";
        EXPECT_GE(at.x, 0) << path;
        EXPECT_LE(at.x + at.width, screen.x) << path;
    }
}

// The felt's row shows only the buttons that are up, side by side about its middle in their template order, so
// no gap stands where a hidden one would be; each keeps the row's height.
TEST_F(OverlayTest, TheRowsShownButtonsStandSideBySideAboutItsMiddle) {
    using Button = IngameUIController::Button;
    const Button* row[] = {&overlay->ResManagerButton(), &overlay->LuckySpinButton(),    &overlay->WeekendEventButton(),
                           &overlay->SuperSaleButton(),  &overlay->SeasonalSaleButton(), &overlay->ShareButton(),
                           &overlay->EventThemeButton()};
    struct Case {
        const char* name;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {"two with a gap between them", {1, 4}}, {"one alone", {6}}, {"every one", {0, 1, 2, 3, 4, 5, 6}}};
    const float rowY = row[0]->root->transform().localPosition().y;
    for (const Case& c : cases) {
        for (const Button* b : row) b->Show(false);
        for (int i : c.shown) row[i]->Show(true);
        world.RunFrames(2);
        const float step = IngameUIController::kRowStep;
        const float first = -(static_cast<float>(c.shown.size()) - 1) * step / 2;
        for (size_t k = 0; k < c.shown.size(); ++k) {
            const engine::Vector3 at = row[c.shown[k]]->root->transform().localPosition();
            EXPECT_FLOAT_EQ(at.x, first + static_cast<float>(k) * step) << c.name << ", button " << c.shown[k];
            EXPECT_FLOAT_EQ(at.y, rowY) << c.name << ", button " << c.shown[k];
        }
    }
}

// The bars and the card effects anchor to the interface root the overlay holds; the match controller reaches it
// through the overlay, not by a lookup of its own.
TEST_F(OverlayTest, TheInterfaceRootAndItsCameraAreTheOverlays) {
    engine::GameObject* root = engine::GameObject::Find("UI Root");
    engine::GameObject* camera = engine::GameObject::Find("UI Root/Camera");
    ASSERT_TRUE(root && camera);
    EXPECT_EQ(overlay->_uiRootTr(), &root->transform());
    EXPECT_EQ(overlay->_uiRoots(), root->GetComponent<engine::UIRoot>());
    EXPECT_NE(overlay->_uiRoots(), nullptr);
    EXPECT_EQ(overlay->_uiCamera(), camera->GetComponent<engine::UICamera>());
    EXPECT_NE(overlay->_uiCamera(), nullptr);
    EXPECT_EQ(stage->Neighbours().overlay->UiRootTr(), &root->transform());
}

// The lucky-card button stands on the bottom bar's anchor once the bar is set up, and the mini game's board
// centre lies half way between the drop-down arrow and the bar's streak anchor, following the table as it moves.
TEST_F(OverlayTest, TheLuckyCardSitsOnTheBarAndTheMiniGameCentreFollowsTheTable) {
    BotUI* bar = BotUI::Instance();
    ASSERT_TRUE(bar && bar->_luckyCardAnchor && bar->_winningStreakAnchor);
    const engine::Vector3 anchor = bar->_luckyCardAnchor->position();
    const engine::Vector3 lucky = overlay->LuckyCardButton().root->transform().position();
    EXPECT_NEAR(lucky.x, anchor.x, 1e-4);
    EXPECT_NEAR(lucky.y, anchor.y, 1e-4);

    CardManager* cards = stage->Cards();
    ASSERT_NE(cards, nullptr);
    StageMatchGameScene scene(*stage);
    for (float lift : {0.f, 0.25f}) {
        if (lift != 0) {
            engine::Vector3 at = cards->transform().position();
            at.y += lift;
            cards->transform().SetPosition(at);
        }
        engine::Transform* centre = scene.CheckMatchCenter();
        ASSERT_NE(centre, nullptr) << lift;
        EXPECT_EQ(centre, overlay->MatchCardCenter() ? &overlay->MatchCardCenter()->transform() : nullptr);
        const float mid = (cards->DropArrowPos().y + bar->_winningStreakAnchor->position().y) / 2;
        EXPECT_NEAR(centre->position().y, mid, 1e-3) << lift;
        EXPECT_NEAR(centre->position().x, overlay->_uiCamera()->ViewportToWorldPoint({0.5f, 0.5f, 1}).x, 1e-3);
    }
}

// An event menu's clear reward is built from the menu's reward rows by item kind and granted once, deck included,
// even though neither reward popup can open here; blue stars are no part of it.
TEST_F(OverlayTest, TheEventGaugeGrantsTheClearedMenusRewardOnce) {
    using T = ExportCookReward::ItemType;
    test::FakePopupOpeners openers([](std::string_view) { return nullptr; });
    auto tower = std::make_shared<StoreTower>();
    tower->cleared = 2;
    auto row = [](T item, int count) {
        ExportCookReward r;
        r.item = item;
        r.count = count;
        return r;
    };
    tower->rewards = {row(T::Hint, 2), row(T::Undo, 1),     row(T::Shuffle, 3), row(T::Magic, 4),
                      row(T::Star, 5), row(T::BlueStar, 7), row(T::Card, 5),    row(T::None, 9)};
    stage->Neighbours().tower = tower;
    app->SetThemeID(2000);
    UserItemData& item = *app->UserItem();
    ASSERT_FALSE(item.IsCardDeckOwn(5));
    const UserItemData before = item;
    overlay->SetPumpkinGauge();
    ASSERT_TRUE(overlay->_isPumpkinGraphProc);
    EXPECT_EQ(item.hint, before.hint) << "nothing is granted before the gauge has filled";
    ASSERT_TRUE(world.RunUntil([&] { return !overlay->_isPumpkinGraphProc; }, 300)) << "a missing popup holds nothing";
    world.RunFrames(30);
    EXPECT_EQ(item.hint, before.hint + 2);
    EXPECT_EQ(item.undo, before.undo + 1);
    EXPECT_EQ(item.shuffle, before.shuffle + 3);
    EXPECT_EQ(item.magic, before.magic + 4);
    EXPECT_EQ(item.star, before.star + 5);
    EXPECT_EQ(item._blueStar, before._blueStar);
    EXPECT_TRUE(item.IsCardDeckOwn(5));

    const CRecieveItem record = MenuClearReward(tower->CurrentClearMenuRewards());
    EXPECT_EQ(record._cardId, 5);
    EXPECT_EQ(record._blueStar, 0);
    EXPECT_EQ(MenuClearReward({}), CRecieveItem{}) << "a menu without rows gives nothing";
    app->SetThemeID(0);
}

// The gauge's popups come from the missions room's opener: the theme's reward popup with the cleared menu's
// bundle, then the deck it gave; each is waited for until the player closes it.
TEST_F(OverlayTest, TheEventGaugesPopupsShowItsBundleAndThenTheDeckItGave) {
    test::FakePopupOpeners openers;
    auto tower = std::make_shared<StoreTower>();
    tower->cleared = 2;
    ExportCookReward star, card;
    star.item = ExportCookReward::ItemType::Star;
    star.count = 5;
    card.item = ExportCookReward::ItemType::Card;
    card.count = 5;
    tower->rewards = {star, card};
    stage->Neighbours().tower = tower;
    app->SetThemeID(1000);
    overlay->SetPumpkinGauge();
    ASSERT_TRUE(world.RunUntil(
        [&] {
            if (UIPopupBase* top = UIPopupBase::CurrentPopup(); top && !top->IsPopupTweening()) top->OnPopupOk();
            return !overlay->_isPumpkinGraphProc;
        },
        600));
    EXPECT_EQ(openers.Calls(), (std::vector<std::string>{"OpenSeasonalReward 1000", "OpenRewardCard 5"}));
    ASSERT_EQ(openers.Gifts().size(), 1u);
    EXPECT_EQ(openers.Gifts()[0], MenuClearReward(tower->CurrentClearMenuRewards()));
    app->SetThemeID(0);
}

}  // namespace

namespace {

// What the lobby shows over the table and the tower: the overlay's buttons and the tower's theme and zoom buttons.
// Each entry is the object's path and whether it is up.
std::vector<std::pair<std::string, bool>> LobbyButtons(const IngameUIController& overlay) {
    std::vector<std::pair<std::string, bool>> buttons;
    for (const IngameUIController::Button* b :
         {&overlay.LuckyCardButton(), &overlay.SuperSaleButton(), &overlay.WeekendEventButton(),
          &overlay.ResManagerButton(), &overlay.LuckySpinButton(), &overlay.ShareButton(), &overlay.EventThemeButton(),
          &overlay.SeasonalSaleButton(), &overlay.EventGauge()})
        if (engine::GameObject* obj = b->obj.Get()) buttons.emplace_back(obj->Path(), b->Shown());
    if (engine::GameObject* home = overlay.ReturnToHomeButton())
        buttons.emplace_back(home->Path(), home->activeInHierarchy());
    if (UIVellotide* tower = UIVellotide::Instance())
        for (const char* name : {"btn_left", "btn_right", "btn_zoom"})
            if (engine::Transform* t = tower->transform().Find(name))
                buttons.emplace_back(t->gameObject().Path(), t->gameObject().activeInHierarchy());
    return buttons;
}

// The tower's theme and zoom buttons used to stay over the table for the whole match; they now leave with the
// rest of the lobby at the start tap and come back with it.
TEST(OverlayMatch, TheLobbyButtonsLeaveWithTheStartTapAndComeBackWithTheLobby) {
    test::GameLaunch game;
    test::TestWorld& world = game.world();
    game.LaunchReturningPlayer();
    ASSERT_TRUE(game.RunUntilLobby());
    StageManager* stage = test::GameLaunch::Stage();
    CardManager* cards = CardManager::Existing();
    IngameUIController* overlay = IngameUIController::Find();
    ASSERT_TRUE(stage && cards && overlay);
    ASSERT_TRUE(world.RunUntil([&] { return stage->CanStart() && !cards->IsUpDownProc(); }, 900));
    world.RunFrames(2);

    const auto lobby = LobbyButtons(*overlay);
    int up = 0;
    for (const auto& [path, shown] : lobby) up += shown ? 1 : 0;
    for (const char* name : {"btn_left", "btn_right", "btn_zoom"}) {
        const auto it = std::find_if(lobby.begin(), lobby.end(),
                                     [&](const auto& b) { return b.first.ends_with(std::string("/") + name); });
        ASSERT_NE(it, lobby.end()) << name;
        EXPECT_TRUE(it->second) << name << " is up in the lobby";
    }

    ASSERT_TRUE(world.Tap("UI Root/IngameUI/TouchToStart"));
    ASSERT_TRUE(world.RunUntil(
        [&] { return stage->GetGameStatus() == GAME_STATUS::GAMEPLAY && !cards->_isCardProcessing; }, 1500));
    world.RunFrames(30);
    for (const auto& [path, shown] : LobbyButtons(*overlay)) EXPECT_FALSE(shown) << path << " during the match";

    ASSERT_TRUE(world.Tap("UI Root/TopPanel/Pause"));
    ASSERT_TRUE(world.RunUntil([&] { return UIPopupBase::GetPopupTagName(UIPopupPause::kTag) != nullptr; }, 50));
    world.RunFrames(30);
    for (const auto& [path, shown] : LobbyButtons(*overlay)) EXPECT_FALSE(shown) << path << " while paused";
    UIPopupBase* pause = UIPopupBase::GetPopupTagName(UIPopupPause::kTag);
    ASSERT_TRUE(world.Tap(pause->gameObject().Path() + "/Bg/btn_exit"));
    ASSERT_TRUE(
        world.RunUntil([&] { return stage->GetGameStatus() == GAME_STATUS::LOBBY && stage->CanStart(); }, 1500));
    world.RunFrames(30);
    int back = 0;
    for (const auto& [path, shown] : LobbyButtons(*overlay)) back += shown ? 1 : 0;
    EXPECT_EQ(back, up) << "the lobby has the same buttons up again";
    EXPECT_EQ(LobbyButtons(*overlay), lobby);
}

}  // namespace
