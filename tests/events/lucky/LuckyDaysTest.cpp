#include <gtest/gtest.h>

#include <initializer_list>

#include "data/user/UserEventRecords.h"
#include "data/user/UserRecordsFixture.h"

namespace test {
namespace {

engine::Ticks At(int year, int month, int day, int hour = 0, int minute = 0) {
    return engine::MakeTicks(year, month, day, hour, minute, 0);
}

// The lucky cards' free spin over the fake clock: one per full local date, never a second one for a clock set back
// over midnight, and the same day of the year a year later (or after the year's end) is a new date.
TEST_F(UserRecordsTest, LuckyCardsFreeSpinComesBackOnEachLaterLocalDate) {
    UserLuckyCardData& lucky = *app->UserLuckyCard();
    struct Step {
        engine::Ticks local;
        bool free;
        bool spin;
    };
    for (auto [local, free, spin] : std::initializer_list<Step>{
             {At(2026, 3, 2, 0, 10), true, true},
             {At(2026, 3, 2, 2, 0), false, false},    // the card ran out, the same date
             {At(2026, 3, 1, 23, 50), false, false},  // the clock set back over midnight: no second spin
             {At(2026, 3, 3, 9, 0), true, false},     // the next date
             {At(2027, 3, 2, 9, 0), true, true},      // the same day of the year a year later
             {At(2027, 12, 31, 23, 30), true, true},  // the year's last day
             {At(2028, 1, 1, 0, 20), false, false},   // just past the year's end: the card still runs
             {At(2028, 1, 1, 1, 0), true, false},     // day 1 of the new year
         }) {
        world().clock().SetLocal(local);
        EXPECT_EQ(lucky.IsLuckySpinFree(), free)
            << engine::ToDateTime(local).year << "-" << engine::ToDateTime(local).dayOfYear << " "
            << engine::ToDateTime(local).hour;
        if (spin) lucky.SetLuckyCardItem(3, LUCKY_CARD_ITEM::Coin, 100);
    }
}

TEST_F(UserRecordsTest, LuckyCardsSaveFromBeforeTheFullDateStillKnowsItsDayOfTheYear) {
    UserLuckyCardData& lucky = *app->UserLuckyCard();
    SetLocal(2026, 3, 2, 10);
    lucky.freeLastDay = engine::ToDateTime(At(2026, 3, 2)).dayOfYear;
    lucky.freeLastDate = 0;
    EXPECT_FALSE(lucky.IsLuckySpinFree());
    SetLocal(2026, 3, 3, 10);
    EXPECT_TRUE(lucky.IsLuckySpinFree());
}

// A card stored by a clock that ran ahead and was set back runs at most its hour from now.
TEST_F(UserRecordsTest, ALuckyCardStoredDaysAheadRunsAtMostAnHourFromNow) {
    UserLuckyCardData& lucky = *app->UserLuckyCard();
    SetLocal(2026, 3, 2, 10);
    lucky.cardID = 4;
    lucky.finishTime = At(2026, 3, 9, 10);
    EXPECT_EQ(lucky.FinishTime(), At(2026, 3, 2, 11));
    EXPECT_TRUE(lucky.BringBackFinishTime());
    EXPECT_EQ(lucky.finishTime, At(2026, 3, 2, 11));
    EXPECT_FALSE(lucky.BringBackFinishTime()) << "once within its hour it is kept";
    SetLocal(2026, 3, 2, 11, 1);
    EXPECT_FALSE(lucky.IsLuckyRewardItem(4)) << "and it ends with that hour";
}

// The roulette's day: a reset stored days ahead by a clock that was set back comes at the next local midnight.
TEST_F(UserRecordsTest, TheRoulettesResetStoredDaysAheadComesAtTheNextMidnight) {
    UserLuckySpin& spin = *app->UserLuckySpin();
    SetLocal(2026, 3, 2, 10);
    spin.Init();
    spin.currentCount = 3;
    spin.nextInitTime = At(2026, 3, 20);
    EXPECT_FALSE(spin.Init());
    EXPECT_EQ(spin.nextInitTime, At(2026, 3, 3));
    SetLocal(2026, 3, 3, 0, 1);
    EXPECT_TRUE(spin.Init());
    EXPECT_EQ(spin.currentCount, 0);
}

}  // namespace
}  // namespace test
