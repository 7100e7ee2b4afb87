// The weekend event and the attendance board as a player meets them: a won match on a Saturday brings a gold
// card that the lobby's weekend board then reveals, and the lobby's queue opens the attendance board on each of
// two days, each claimed by its button.
#include <gtest/gtest.h>

#include "TowerDriver.h"
#include "WonMatch.h"
#include "data/remote/FirebaseDatabaseManager.h"
#include "data/user/UserEventRecords.h"
#include "data/user/UserWeekendEvent.h"
#include "engine/objects/Transform.h"
#include "events/attendance/UIPopupAttendance.h"
#include "events/weekend/UIPopupWeekendEvent.h"
#include "framework/popups/UIPopupBase.h"

namespace {

using namespace test;

int FoundCards(const WeekendEventData& slot) {
    int found = 0;
    for (int r = 0; r < WeekendEventData::kRows; ++r)
        if (const OrderedMap<int, int>* row = slot.Combination(r))
            for (const auto& [number, count] : *row) found += count > 0 ? 1 : 0;
    return found;
}

using WeekendMatch = WonMatch;

TEST_F(WeekendMatch, OnASaturdayAWonMatchBringsAGoldCardTheBoardReveals) {
    GameLaunch game;
    TestWorld& world = game.world();
    world.clock().SetLocal(engine::MakeTicks(2026, 5, 23, 11));  // a Saturday
    prepare = [](AppManager&) {
        if (FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Existing()) remote->_weekendEventRate.k = 100;
    };
    PlayToResult(game);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitForOk(world));
    ASSERT_TRUE(world.Tap("UI Root/UIResult/UIObject/OkBtn"));
    ASSERT_TRUE(world.RunUntil([] { return GameLaunch::InState(GAME_STATUS::LOBBY); }, 600));
    WeekendEventData* slot = AppManager::Existing()->UserWeekendEvent()->GetCurrentWeekendEventData();
    ASSERT_NE(slot, nullptr);
    ASSERT_GE(FoundCards(*slot), 1) << "the match's arrivals brought a gold card";
    ASSERT_TRUE(world.RunUntil([] { return GameLaunch::Stage()->CanStart(); }, 1500));

    ASSERT_TRUE(world.Tap("UI Root/IngameUI/WeekendEvent"));
    ASSERT_TRUE(world.RunUntil([] { return UIPopupBase::GetPopupTagName(UIPopupWeekendEvent::kTag); }, 100));
    auto* board = dynamic_cast<UIPopupWeekendEvent*>(UIPopupBase::GetPopupTagName(UIPopupWeekendEvent::kTag));
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(world.RunUntil([board] { return !board->Revealing(); }, 300));
    int shown = 0;
    for (int r = 0; r < WeekendEventData::kRows; ++r)
        for (int c = 0; c < WeekendEventData::kRowCards; ++c) {
            shown += board->CellShown(r, c) ? 1 : 0;
            EXPECT_FALSE(slot->IsNewGetCard(r, c)) << "revealed: " << r << "," << c;
        }
    EXPECT_EQ(shown, FoundCards(*slot));
}

bool BoardTakesTaps() {
    auto* board = dynamic_cast<UIPopupAttendance*>(UIPopupBase::GetPopupTagName(UIPopupAttendance::kTag));
    return board && board->CanClaim() && board->IsCanTouch();
}

// Claims the board the lobby's queue opened by its button, then closes it by its close button.
void ClaimTheDay(GameLaunch& game, int coinsOfTheDay) {
    TestWorld& world = game.world();
    ASSERT_TRUE(world.RunUntil(BoardTakesTaps, 3000)) << "the lobby opens the board";
    auto* board = dynamic_cast<UIPopupAttendance*>(UIPopupBase::GetPopupTagName(UIPopupAttendance::kTag));
    const int coins = AppManager::Existing()->UserItem()->GetCoin(0);
    TowerDriver driver(game);
    ASSERT_TRUE(driver.TapObject(&board->transform().Find("ui_bg/btn_reward")->gameObject()));
    engine::Transform* close = board->transform().Find("ui_bg/btn_close");
    ASSERT_TRUE(world.RunUntil([close] { return close->gameObject().activeSelf(); }, 300));
    EXPECT_EQ(AppManager::Existing()->UserItem()->GetCoin(0), coins + coinsOfTheDay);
    ASSERT_TRUE(driver.TapObject(&close->gameObject()));
    ASSERT_TRUE(world.RunUntil([] { return !UIPopupBase::GetPopupTagName(UIPopupAttendance::kTag); }, 100));
}

TEST(AttendanceDays, TheLobbyOpensTheBoardOnEachOfTwoDaysAndEachDayIsClaimedOnce) {
    KillCopy copy;
    {
        GameLaunch game;
        game.world().clock().SetLocal(engine::MakeTicks(2026, 5, 20, 9));
        game.LaunchReturningPlayer();
        // A player who has never claimed: group 1 from its first day.
        UserEventData& event = *AppManager::Existing()->UserEvent();
        event.attendCount = event.attendLastDay = event.attendLastDate = 0;
        AppManager::Existing()->UserInfoSave();
        ClaimTheDay(game, 300);
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_EQ(event.attendCount, 1);
        game.world().RunFrames(5);
        copy.Take(game.world().prefsPath());
    }
    GameLaunch again;
    copy.Restore(again.world().prefsPath());
    again.world().clock().SetLocal(engine::MakeTicks(2026, 5, 21, 8));
    again.Launch();
    ClaimTheDay(again, 0);  // day 2 gives hints
    if (::testing::Test::HasFatalFailure()) return;
    UserEventData& event = *AppManager::Existing()->UserEvent();
    EXPECT_EQ(event.attendCount, 2);
    EXPECT_FALSE(event.IsAttendReward());
}

}  // namespace
