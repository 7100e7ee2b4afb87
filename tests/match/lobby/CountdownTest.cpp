/*
 * Runs one table of remaining times through the three countdown formatters and compares each text
 * exactly, so a change to padding, rollover or the day form fails here.
 */
#include "match/lobby/Countdown.h"

#include <gtest/gtest.h>

namespace {

engine::Ticks Time(int days, int hours, int minutes, int seconds) {
    // Parts are summed without range checks, so 90 minutes equals 1 hour 30.
    return days * engine::kTicksPerDay + hours * engine::kTicksPerHour + minutes * engine::kTicksPerMinute +
           seconds * engine::kTicksPerSecond;
}

// Hours are counted in full: a day and an hour left reads 25 hours, never the 1 o'clock of the hour part.
TEST(Countdown, TextsCountTotalHours) {
    struct Case {
        engine::Ticks left;
        const char* shortText;
        const char* longText;
        const char* daysText;
    };
    // Two days and three hours give 2 * 24 + 3 = 51 hours, while the days text drops the three
    // hours to read D-2. Under an hour only the short text loses its hour field. One second past
    // the end must read as zero, with no minus sign.
    for (auto [left, shortText, longText, daysText] : std::initializer_list<Case>{
             {Time(0, 1, 5, 0), "01:05:00", "01:05:00", "01:05:00"},
             {Time(0, 0, 59, 59), "59:59", "00:59:59", "00:59:59"},
             {Time(1, 1, 0, 0), "25:00:00", "25:00:00", "D-1"},
             {Time(0, 1, 2, 0), "01:02:00", "01:02:00", "01:02:00"},
             {Time(2, 3, 0, 0), "51:00:00", "51:00:00", "D-2"},
             {Time(0, 5, 0, 0), "05:00:00", "05:00:00", "05:00:00"},
             {Time(5, 0, 0, 0), "120:00:00", "120:00:00", "D-5"},
             {-engine::kTicksPerSecond, "00:00", "00:00:00", "00:00:00"},
         }) {
        EXPECT_EQ(countdown::Short(left), shortText);
        EXPECT_EQ(countdown::Long(left), longText);
        EXPECT_EQ(countdown::Days(left), daysText);
    }
}

}  // namespace
