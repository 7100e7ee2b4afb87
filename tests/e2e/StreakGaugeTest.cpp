// The wins-in-a-row gauge and the lobby's prompt follow the card table: lowered onto the bottom bar's marker under
// a finished event tower, into play, through a retry and a new game from the bottom bar, and into auto-complete.
#include <gtest/gtest.h>

#include <string>

#include "GameLaunch.h"
#include "Screenshot.h"
#include "cards/manager/CardManager.h"
#include "data/app/AppManager.h"
#include "data/saves/GameSaveData.h"
#include "data/tables/DataManager.h"
#include "data/tables/ExportCookRecords.h"
#include "data/user/UserCookData.h"
#include "data/user/UserItemData.h"
#include "data/user/UserPlayData.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "engine/timing/Clock.h"
#include "framework/popups/UIPopupBase.h"
#include "match/StageManager.h"
#include "match/lobby/IngameUIController.h"
#include "match/lobby/UIWinningStreak.h"
#include "tower/UIVellotide.h"

namespace {

constexpr const char* kNewGame = "UI Root/BotPanel/ItemIcons/NewGame";

bool Shown(const std::string& path) {
    engine::GameObject* obj = engine::GameObject::Find(path);
    return obj && obj->activeInHierarchy();
}

// Four runs from a King down to 7 in alternating colours on the tableau and the 6s to Aces in the stock, the table
// marked won: the restored match offers auto-complete.
GameSaveData ReadyToComplete(CardManager& cards) {
    GameSaveData record;
    EXPECT_TRUE(record.SaveGamePlayData(cards));
    GameSaveData stored = GameSaveData::LoadGamePlayData().value_or(GameSaveData{});
    stored._moveInfoStack.clear();
    for (auto& line : stored._lineCardList) line.clear();
    const CardSuit suits[] = {CardSuit::SPADE, CardSuit::HEART, CardSuit::CLOVER, CardSuit::DIAMOND};
    for (int card = 0; card < 52; ++card) {
        auto& info = stored._wholeCardInfo[card];
        const bool tableau = card < 28;
        const int k = tableau ? card : card - 28;
        // Lines 0 and 1 alternate spades and hearts, lines 2 and 3 clubs and diamonds, as play builds runs.
        const int suit = tableau ? k % 4 / 2 * 2 + (k % 4 + k / 4) % 2 : k % 4;
        info._poolName = static_cast<POOL_NAME>(suits[suit]);
        info._cardNum = tableau ? 13 - k / 4 : 6 - k / 4;
        info._status = tableau ? CARD_STATUS::FRONT : CARD_STATUS::BACK;
        if (tableau) stored._lineCardList[card % 4].push_back(card);
    }
    stored._gameClear = true;
    return stored;
}

class StreakGauge : public ::testing::Test {
protected:
    void SetUp() override {
        game.LaunchReturningPlayer();
        ASSERT_TRUE(game.RunUntilLobby());
        stage = test::GameLaunch::Stage();
        app = AppManager::Existing();
        ASSERT_TRUE(stage && app);
        app->UserPlay()->winningStreak = 3;
        app->UserItem()->star = 1000;
        ASSERT_TRUE(world().RunUntil([&] { return stage->CanStart(); }, 900));
        cards = stage->Cards();
        ASSERT_TRUE(world().RunUntil([&] { return !cards->IsUpDownProc(); }, 300));
        world().RunFrames(30);
        gauge = UIWinningStreak::Find();
        ASSERT_NE(gauge, nullptr);
    }
    test::TestWorld& world() { return game.world(); }
    void Screenshot(const std::string& name) { test::SaveScreenshot(world(), name); }
    bool GaugeUp() const { return gauge->IsShown() && !gauge->IsHiding(); }
    bool InPlay() const { return stage->GetGameStatus() == GAME_STATUS::GAMEPLAY && !cards->_isCardProcessing; }
    // The bottom bar's new-game button, then one of its panel's choices.
    void Choose(const std::string& choice) {
        engine::GameObject* button = engine::GameObject::Find(kNewGame);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(world().Tap(kNewGame));
        world().RunFrames(15);
        ASSERT_TRUE(world().Tap(button->Path() + "/" + choice));
    }

    test::GameLaunch game;
    StageManager* stage = nullptr;
    AppManager* app = nullptr;
    CardManager* cards = nullptr;
    UIWinningStreak* gauge = nullptr;
};

// An event tower whose restaurants are all built has no table to play on: the table goes down onto the bottom
// bar's marker, taking the start prompt and the gauge with it, and the way back home stands in their place.
TEST_F(StreakGauge, UnderAFinishedEventTowerTheTableRestsOnTheBarsMarkerWithoutPromptOrGauge) {
    EXPECT_TRUE(GaugeUp()) << "a streak of 3 shows over the lobby's table";
    EXPECT_TRUE(Shown("UI Root/IngameUI/TouchToStart"));
    for (ExportCookMenu& menu : DataManager::Existing()->exportCookMenuList)
        if (menu.sid / 1000 == 1) {
            app->UserCook()->AddMenuClear(menu.mid);
            menu.SetIsClear(true);
        }
    world().clock().SetLocal(engine::MakeTicks(2026, 10, 15, 12));
    app->UserPlay()->dailyRewardTime = AppManager::Now() + engine::kTicksPerDay;
    app->UserInfoSave();
    UIVellotide* tower = UIVellotide::Instance();
    ASSERT_TRUE(world().Tap("UI Root Oskaburg/ui_vellotide/btn_right"));
    ASSERT_TRUE(world().RunUntil([&] { return !tower->IsThemeChanging() && !cards->IsUpDownProc(); }, 900));
    ASSERT_EQ(app->ThemeID(), 1000);
    ASSERT_FALSE(tower->IsExistNextRestaurant());
    world().RunFrames(30);

    EXPECT_EQ(cards->_currentCardParentPos, CARD_PARENT_POS::DOWN);
    const engine::GameObject* marker = engine::GameObject::Find("UI Root/BotPanel/CardObjDown");
    ASSERT_NE(marker, nullptr);
    const engine::Vector3 at = cards->transform().position(), want = marker->transform().position();
    EXPECT_NEAR(at.x, want.x, 1e-3f);
    EXPECT_NEAR(at.y, want.y, 1e-3f) << "the table rests on the bottom bar's marker";
    EXPECT_FALSE(Shown("UI Root/IngameUI/TouchToStart")) << "nothing to start on a lowered table";
    EXPECT_FALSE(gauge->IsShown()) << "the gauge went down with the table";
    IngameUIController* overlay = IngameUIController::Find();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->ReturnToHomeButton() && overlay->ReturnToHomeButton()->activeInHierarchy());
    Screenshot("event_tower_finished_table_down.png");
}

TEST_F(StreakGauge, ARetryOrANewGameShowsItAgainAndAutoCompleteSendsItAway) {
    ASSERT_TRUE(world().Tap("UI Root/IngameUI/TouchToStart"));
    ASSERT_TRUE(world().RunUntil([&] { return InPlay(); }, 1500));
    world().RunFrames(30);
    EXPECT_TRUE(GaugeUp());

    Choose("Retry");
    world().RunFrames(2);
    EXPECT_FALSE(GaugeUp()) << "the match left hides it";
    ASSERT_TRUE(world().RunUntil([&] { return InPlay(); }, 1500));
    EXPECT_TRUE(GaugeUp()) << "the retried deal shows it again";

    // A new game with a running streak asks first; keeping the streak deals anew.
    Choose("NewGame");
    ASSERT_TRUE(world().RunUntil([] { return UIPopupBase::GetPopupTagName("ui_popup_winsinarow") != nullptr; }, 60));
    world().RunFrames(30);
    UIPopupBase* ask = UIPopupBase::GetPopupTagName("ui_popup_winsinarow");
    ASSERT_TRUE(world().Tap(ask->gameObject().Path() + "/btn_group/btn_star"));
    ASSERT_TRUE(world().RunUntil([&] { return stage->GetGameStatus() == GAME_STATUS::CARDMOVING; }, 300));
    ASSERT_TRUE(world().RunUntil([&] { return InPlay(); }, 1500));
    world().RunFrames(5);
    EXPECT_EQ(app->UserPlay()->winningStreak, 3);
    EXPECT_TRUE(GaugeUp()) << "the new deal shows it again";

    ASSERT_TRUE(cards->StartSavedGame(ReadyToComplete(*cards)));
    ASSERT_TRUE(world().RunUntil(
        [] {
            UIPopupBase* box = UIPopupBase::CurrentPopup();
            return box && !box->IsPopupTweening();
        },
        60))
        << "auto-complete is offered";
    world().RunFrames(30);  // its opening
    EXPECT_TRUE(GaugeUp());
    ASSERT_TRUE(world().Tap(UIPopupBase::CurrentPopup()->gameObject().Path() + "/btn_ok"));
    ASSERT_TRUE(world().RunUntil([&] { return cards->_isAutoCompleteYes; }, 60)) << "the answer closes the box";
    EXPECT_FALSE(GaugeUp()) << "the gauge leaves the table to the cards flying home";
}

}  // namespace
