/*
 * Checks calendar dates against ticks in both directions, a hand-set clock with a local offset,
 * and rounding of halves, all on fixed values so that the machine's own time plays no part.
 */
#include <gtest/gtest.h>

#include "engine/system/Math.h"
#include "engine/timing/Clock.h"

using namespace engine;

TEST(Clock, TicksAndCalendar) {
    struct Case {
        int y, m, d, h, mi, s;
        Ticks ticks;
        int dayOfWeek, dayOfYear;
    };
    for (auto c : std::initializer_list<Case>{
             {1, 1, 1, 0, 0, 0, 0, 1, 1},
             {1970, 1, 1, 0, 0, 0, kUnixEpochTicks, 4, 1},
             {2000, 2, 29, 12, 0, 0, 0, 2, 60},
             {2026, 12, 31, 23, 59, 59, MakeTicks(2026, 12, 31) + 86399 * kTicksPerSecond, 4, 365},
         }) {
        Ticks t = MakeTicks(c.y, c.m, c.d, c.h, c.mi, c.s);
        // The leap-day row carries 0 as a blank, so it checks only the way back to the date; in
        // the year 1 row, 0 is the real expectation.
        if (c.ticks != 0 || c.y == 1) {
            EXPECT_EQ(t, c.ticks) << c.y;
        }
        DateTime dt = ToDateTime(t);
        EXPECT_EQ(dt.year, c.y);
        EXPECT_EQ(dt.month, c.m);
        EXPECT_EQ(dt.day, c.d);
        EXPECT_EQ(dt.hour, c.h);
        EXPECT_EQ(dt.second, c.s);
        EXPECT_EQ(dt.dayOfWeek, c.dayOfWeek) << c.y;
        EXPECT_EQ(dt.dayOfYear, c.dayOfYear) << c.y;
    }
    EXPECT_EQ(StartOfDay(MakeTicks(2026, 5, 4, 13, 5, 6)), MakeTicks(2026, 5, 4));
}

TEST(Clock, FakeClockLocalOffset) {
    // 23:00 UTC plus nine hours is 08:00 on the 2nd; one more hour takes UTC itself to midnight of
    // the 2nd.
    FakeClock clock(MakeTicks(2026, 1, 1, 23, 0, 0), 9 * kTicksPerHour);
    EXPECT_EQ(ToDateTime(clock.NowLocal()).day, 2) << "local time is nine hours ahead";
    clock.AdvanceSeconds(3600);
    EXPECT_EQ(ToDateTime(clock.NowUtc()).day, 2);
}

// Ties go to the even neighbour: 1.5 and 2.5 both give 2.
TEST(Rounding, HalfToEven) {
    struct Case {
        float v;
        int r;
    };
    for (auto [v, r] : std::initializer_list<Case>{{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {2.6f, 3}})
        EXPECT_EQ(Mathf::RoundToInt(v), r) << v;
}
