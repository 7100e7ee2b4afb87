/*
 * These tests follow the weekend event from its start in Init through the gold cards collected in
 * a slot to the prizes taken for full rows. UserWeekendEvent holds two slots and an index to the
 * current one; starting a weekend switches to the other slot, so the previous weekend remains
 * readable. A slot sorts cards 1 to 20 into four prize rows of five and separately keeps a four by
 * five grid of cells to be shown as new. Start times depend on the fake local clock, which must be
 * set before Init.
 */
#include <vector>

#include "data/remote/FirebaseDatabaseManager.h"
#include "data/remote/WeekendEventRate.h"
#include "data/saves/EncryptedPrefs.h"
#include "data/saves/UserStore.h"
#include "data/user/UserRecordsFixture.h"

namespace test {
namespace {

using P = WEEKEND_EVENT_PRIZE;

engine::Ticks At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return engine::MakeTicks(year, month, day, hour, minute, second);
}

// 2026-03-06 is a Friday.
TEST_F(UserRecordsTest, WeekendEventStartsFromFridayMidnightToMondayMidnight) {
    struct Case {
        engine::Ticks firstLobby;
        bool starts;
    };
    for (auto [firstLobby, starts] : std::initializer_list<Case>{
             {At(2026, 3, 5, 23, 59, 59), false},  // Thursday
             {At(2026, 3, 6, 0, 0, 0), true},
             {At(2026, 3, 7, 14, 0, 0), true},  // Saturday: the window began the day before
             {At(2026, 3, 8, 23, 59, 59), true},
             {At(2026, 3, 9, 0, 0, 0), false},  // Monday
             {At(2026, 3, 11, 12, 0, 0), false},
         }) {
        world().clock().SetLocal(firstLobby);
        UserWeekendEvent weekend;
        // Cleared for each row, so the check below proves that Init sets the flag even when no
        // weekend starts.
        app->IsCallWeekendEventInit = false;
        EXPECT_EQ(weekend.Init(), starts) << engine::ToDateTime(firstLobby).day;
        EXPECT_TRUE(app->IsCallWeekendEventInit);
        // A new record points at slot 0, and a start moves to the other slot, so the very first
        // weekend lands in slot 1.
        EXPECT_EQ(weekend.currentDataIndex, starts ? 1 : 0);
        if (!starts) continue;
        const WeekendEventData& slot = *weekend.GetCurrentWeekendEventData();
        // The window is tied to the calendar, not to the first visit: coming on Saturday at 14:00
        // still gives a start on Friday at 00:00. The end on Monday at 00:00 is already outside.
        EXPECT_EQ(slot.startTicks, At(2026, 3, 6)) << engine::ToDateTime(firstLobby).day;
        EXPECT_EQ(slot.endTicks, At(2026, 3, 9));
        EXPECT_TRUE(slot.IsValidEvent());
    }
}

TEST_F(UserRecordsTest, WeekendSlotsAlternateAndKeepTheLastWeekend) {
    UserWeekendEvent& weekend = *app->UserWeekendEvent();
    SetLocal(2026, 3, 7, 10);
    ASSERT_TRUE(weekend.Init());
    weekend.GetCurrentWeekendEventData()->SetGoldCard(3);
    EXPECT_FALSE(weekend.Init()) << "a second lobby of the same weekend starts nothing";

    // Tuesday: the weekend is over, but the index stays where it was, so the finished slot can
    // still be shown.
    SetLocal(2026, 3, 10, 10);
    EXPECT_FALSE(weekend.Init());
    ASSERT_NE(weekend.GetCurrentWeekendEventData(), nullptr);
    EXPECT_FALSE(weekend.GetCurrentWeekendEventData()->IsValidEvent());
    EXPECT_TRUE(weekend.GetCurrentWeekendEventData()->combination1.contains(3)) << "last weekend stays readable";

    SetLocal(2026, 3, 13, 9);
    EXPECT_TRUE(weekend.Init());
    // The next Friday switches from slot 1 back to 0. Only the slot being entered is cleared; card
    // 3 stays in the other one.
    EXPECT_EQ(weekend.currentDataIndex, 0);
    EXPECT_TRUE(weekend.firstData->combination1.empty()) << "the reused slot starts afresh";
    EXPECT_TRUE(weekend.secondData->combination1.contains(3));
    EXPECT_EQ(weekend.firstData->startTicks, At(2026, 3, 13));

    // A slot stored as null, or an index out of range.
    UserWeekendEvent lost;
    // The clock still stands on Friday the 13th, so a start is due. The index goes from 0 to 1 and
    // the missing second slot is created on the way.
    lost.firstData.reset();
    lost.secondData.reset();
    EXPECT_TRUE(lost.Init()) << "a missing slot does not stop the weekends";
    ASSERT_TRUE(lost.secondData.has_value());
    EXPECT_TRUE(lost.secondData->IsValidEvent());
    UserWeekendEvent odd;
    // There are only slots 0 and 1. With any such index Init declines although the weekend is
    // open, and callers of the getter have to expect null.
    odd.currentDataIndex = 5;
    EXPECT_FALSE(odd.Init());
    EXPECT_EQ(odd.GetCurrentWeekendEventData(), nullptr);
}

TEST_F(UserRecordsTest, WeekendInitRepairsOldGridsOnce) {
    UserWeekendEvent weekend;
    // Six rows instead of four, the old shape. The second slot gets a proper grid with every cell
    // new, to show that the first run drops it as well.
    weekend.firstData->isNewGetCardList = WeekendEventData::Grid(6, std::vector<IS_NEW_GET_GOLDCARD>(5));
    weekend.secondData->SetAllNewGetCard_Test();
    // A Tuesday, so the repair is shown to happen without a weekend starting.
    SetLocal(2026, 3, 10, 10);
    weekend.Init();
    EXPECT_TRUE(weekend.isInit);
    EXPECT_FALSE(weekend.firstData->isNewGetCardList.has_value());
    EXPECT_FALSE(weekend.secondData->isNewGetCardList.has_value()) << "both grids go on the first run";
    // The accessor builds a fresh grid of four rows when none is stored, with no cell marked new.
    EXPECT_EQ(weekend.firstData->_IsNewGetCardList().size(), 4u);
    EXPECT_FALSE(weekend.firstData->IsNewGetCard(0, 0));

    // isInit is set by now, so the second run keeps the grid; (3, 4) is its last cell.
    weekend.secondData->SetAllNewGetCard_Test();
    weekend.Init();
    EXPECT_TRUE(weekend.secondData->IsNewGetCard(3, 4)) << "a proper grid stays";
}

TEST_F(UserRecordsTest, GoldCardsFillPrizeRowsUpToTheirRequirement) {
    WeekendEventData slot;
    // Card 7 belongs to the second row and is needed once, so the repeat is ignored. 0 and 21 lie
    // just outside the card numbers and leave no entry in a row.
    slot.SetGoldCard(7);
    slot.SetGoldCard(7);
    slot.SetGoldCard(0);
    slot.SetGoldCard(21);
    EXPECT_EQ(*slot.combination2.get(7), 1) << "the rule needs one of each";
    EXPECT_EQ(slot.combination2.size(), 1u);
    EXPECT_TRUE(slot.combination1.empty() && slot.combination4.empty());
    EXPECT_FALSE(slot.AppearCardVaild(7));
    EXPECT_TRUE(slot.AppearCardVaild(8));
    EXPECT_FALSE(slot.AppearCardVaild(21));
    // The second row is 6 to 10, less the 7 already held. A prize outside the enum gives an empty
    // list.
    EXPECT_EQ(slot.GetCanAppearCardNumber(P::SECOND), (std::vector<int>{6, 8, 9, 10}));
    EXPECT_TRUE(slot.GetCanAppearCardNumber(P(9)).empty());

    for (int id = 1; id <= 5; ++id) slot.SetGoldCard(id);
    EXPECT_EQ(slot.IsRewardCombination(), (std::vector<P>{P::FIRST}));
    // A full row drops out of the rows that can still receive cards even before its prize is
    // taken.
    EXPECT_EQ(slot.GetCanAppearCombination(), (std::vector<P>{P::SECOND, P::THIRD, P::FOURTH}));
    slot.SetRewardComplete(P::FIRST);
    EXPECT_TRUE(slot.IsRewardCombination().empty()) << "a taken prize is not offered again";

    struct Case {
        int id;
        int pos;
    };
    // The position within a row is (id - 1) % 5: 13 gives 12 % 5 = 2 and 20 gives 19 % 5 = 4.
    // Numbers outside 1 to 20 give -1.
    for (auto [id, pos] : std::initializer_list<Case>{{1, 0}, {5, 4}, {6, 0}, {13, 2}, {20, 4}, {0, -1}, {21, -1}}) {
        EXPECT_EQ(WeekendEventData::GoldCardPosIndex(id), pos) << id;
    }

    slot.SetAddPercent(5);
    slot.SetAddPercent(5);
    EXPECT_EQ(slot.addedK, 10);
    slot.InitAddPercent();
    EXPECT_EQ(slot.addedK, 0);
}

TEST_F(UserRecordsTest, RemoteRulesRaiseRequirementsExceptRowOne) {
    FirebaseDatabaseManager* remote = FirebaseDatabaseManager::Instance();
    ASSERT_NE(remote, nullptr);
    const auto rule = WeekendEventRate::FromRemoteJson(R"({"combination1": {"1": 3}, "combination2": {"7": 2}})");
    ASSERT_TRUE(rule);
    remote->_weekendEventRate = *rule;

    WeekendEventData slot;
    // Card 1 is asked for three times by the rule but stops at 1. Card 7 stops at 2, dropping its
    // third copy, and 8 is not in the rule, so it keeps the requirement of one.
    for (int id : {1, 1, 7, 7, 7, 8}) slot.SetGoldCard(id);
    EXPECT_EQ(*slot.combination1.get(1), 1) << "row 1 keeps its compiled-in requirements";
    EXPECT_EQ(*slot.combination2.get(7), 2);
    EXPECT_EQ(*slot.combination2.get(8), 1);
    EXPECT_EQ(slot.GetCanAppearCardNumber(P::SECOND), (std::vector<int>{6, 9, 10}));
}

TEST_F(UserRecordsTest, TheFourthPrizeCountsOneCompletedEvent) {
    WeekendEventData slot;
    const int before = app->UserPlay()->weekend_event_complete;
    // The slot holds no cards: SetRewardComplete does not check that the row is full, so that is
    // up to its caller.
    for (P prize : {P::FIRST, P::SECOND, P::THIRD}) slot.SetRewardComplete(prize);
    EXPECT_EQ(app->UserPlay()->weekend_event_complete, before);
    // Nothing has been stored up to here, which makes the later presence of the key proof that the
    // fourth prize caused the save.
    EXPECT_FALSE(EncryptedPrefs::GetPrefsDataString(UserStore::UserInfoKey));
    slot.SetRewardComplete(P::FOURTH);
    EXPECT_EQ(app->UserPlay()->weekend_event_complete, before + 1);
    EXPECT_TRUE(EncryptedPrefs::GetPrefsDataString(UserStore::UserInfoKey)) << "the completed event is saved";
    slot.SetRewardComplete(P::FOURTH);
    slot.SetRewardComplete(P::FIRST);
    EXPECT_EQ(app->UserPlay()->weekend_event_complete, before + 1) << "a prize taken twice counts once";
    slot.SetRewardComplete(P(7));
    EXPECT_EQ(app->UserPlay()->weekend_event_complete, before + 1);
}

TEST(WeekendGrid, CellsBecomeNewThenChecked) {
    WeekendEventData slot;
    // Starts from a stored null: asking about a line gives false, and the accessor then creates
    // the full grid.
    slot.isNewGetCardList.reset();
    EXPECT_FALSE(slot.CanLineAni(1));
    ASSERT_EQ(slot._IsNewGetCardList().size(), 4u);
    EXPECT_EQ(slot._IsNewGetCardList()[3].size(), 5u);

    slot.SetNewGoldCardGet(1, 2);
    EXPECT_TRUE(slot.IsNewGetCard(1, 2));
    // A line can animate while it has a new cell. Checking its only new cell ends that, so the
    // animation is not repeated.
    EXPECT_TRUE(slot.CanLineAni(1));
    EXPECT_FALSE(slot.CanLineAni(0));
    slot.CheckCompleteNewGetCard(1, 2);
    EXPECT_EQ(slot._IsNewGetCardList()[1][2], IS_NEW_GET_GOLDCARD::CHECK);
    EXPECT_FALSE(slot.CanLineAni(1));

    // Cells outside the grid, also of a stored grid with a short row.
    slot.isNewGetCardList->at(2).resize(1);
    for (auto [x, y] : std::initializer_list<std::pair<int, int>>{{4, 0}, {-1, 0}, {0, 5}, {0, -1}, {2, 3}}) {
        slot.SetNewGoldCardGet(x, y);
        slot.CheckCompleteNewGetCard(x, y);
        EXPECT_FALSE(slot.IsNewGetCard(x, y)) << x << "," << y;
        EXPECT_FALSE(slot.CanLineAni(x)) << x;
    }
    // Rebuilds the grid at full size, so the shortened row has its five cells again.
    slot.InitNewCardGetList();
    EXPECT_EQ(slot._IsNewGetCardList()[2].size(), 5u);
}

}  // namespace
}  // namespace test
