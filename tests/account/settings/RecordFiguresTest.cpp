/*
 * Checks the pure functions that turn play records into what the statistics show: durations,
 * rates, counts, the seven-day graph and the capture rectangle. Each test runs a table of inputs
 * against exact results, with odd input such as negative spans, zero totals and lists of the wrong
 * length among them. The text functions follow the current culture, so the tests that compare
 * grouped or decimal numbers set it first.
 */
#include "account/settings/RecordFigures.h"

#include <gtest/gtest.h>

#include "data/user/UserPlayData.h"
#include "framework/core/Culture.h"

namespace {

using namespace record_figures;
constexpr engine::Ticks kSec = engine::kTicksPerSecond;
const DurationWords kWords{"h", "m", "s"};

// Hours are the largest unit and do not roll over into days: 25 * 3600 + 3 * 60 + 4 seconds read
// 25h3m4s. Smaller units stay even at zero once a larger one shows, and a negative span reads as
// zero.
TEST(RecordFigures, DurationTextReadsSecondsMinutesAndWholeHours) {
    Culture::SetCurrent("en");
    const struct {
        engine::Ticks span;
        const char* text;
    } cases[] = {
        {59 * kSec, "59s"},
        {60 * kSec, "1m0s"},
        {(25 * 3600 + 3 * 60 + 4) * kSec, "25h3m4s"},
        {24 * 3600 * kSec, "24h0m0s"},
        {(1200 * 3600) * kSec, "1,200h0m0s"},
        {-5 * kSec, "0s"},
    };
    for (const auto& c : cases) EXPECT_EQ(DurationText(c.span, kWords), c.text) << c.span;
}

// A zero rate has no decimals while the others have one. 9 wins of 4 games would be 225% and is
// held at 100.0%.
TEST(RecordFigures, RateReadsZeroWithoutGamesAndNeverPassesAHundred) {
    Culture::SetCurrent("en");
    const struct {
        int64_t wins, total;
        const char* text;
    } cases[] = {
        {0, 0, "0%"}, {5, 0, "0%"}, {0, 7, "0%"}, {1, 3, "33.3%"}, {2, 3, "66.7%"}, {9, 4, "100.0%"}, {-3, 4, "0%"},
    };
    for (const auto& c : cases) EXPECT_EQ(RateText(c.wins, c.total), c.text) << c.wins << "/" << c.total;
    Culture::SetCurrent("de");
    EXPECT_EQ(RateText(1, 3), "33,3%");
    // The culture outlives the call that sets it, so English is put back for what runs next.
    Culture::SetCurrent("en");
    EXPECT_EQ(CountText(-12), "0");
    // No wins gives 0 instead of a division by zero.
    EXPECT_EQ(AverageWinTime(100, 0), 0);
    EXPECT_EQ(AverageWinTime(-100, 4), 0);
    EXPECT_EQ(AverageWinTime(100, 4), 25);
}

// Dates the counts one day apart so that the last one falls on newest: {3, -2} puts 3 on the day
// before and -2 on newest itself.
std::vector<PlayCountGraph> Week(std::initializer_list<int> counts, engine::Ticks newest) {
    std::vector<PlayCountGraph> out;
    int i = int(counts.size()) - 1;
    for (int count : counts) out.push_back({newest - int64_t(i--) * engine::kTicksPerDay, count});
    return out;
}

// Oldest first as stored; slot 0 is the newest day.
TEST(RecordFigures, GraphColoursTheTopThreeCountsAndTiesShareTheirColour) {
    const engine::Ticks today = engine::MakeTicks(2026, 3, 2);
    // The distinct counts rank 8, 4, 2, so 1 comes fourth and stays grey. The targets match each
    // count's share of 130 with the fraction dropped: 4 of 8 gives 65, 2 gives 32 and 1 gives 16.
    const auto days = BuildGraph(Week({4, 8, 8, 2, 0, 4, 1}, today), today);
    const struct {
        int count, target;
        engine::Color bar, countLabel, dateLabel;
    } expected[7] = {
        {1, 16, kBarGrey, kLabelGrey, kLabelGrey},  // today
        {4, 65, kBlue, kLabelWhite, kLabelGrey},    // second
        {0, 0, kBarGrey, kLabelGrey, kLabelGrey},   // none
        {2, 32, kGreen, kLabelWhite, kLabelGrey},   // third
        {8, 130, kPink, kLabelWhite, kPink},        // top, shared
        {8, 130, kPink, kLabelWhite, kPink},        // top, shared
        {4, 65, kBlue, kLabelWhite, kLabelGrey},    // second, shared
    };
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(days[k].count, expected[k].count) << "slot " << k;
        EXPECT_EQ(days[k].target, expected[k].target) << "slot " << k;
        EXPECT_EQ(days[k].bar, expected[k].bar) << "slot " << k;
        EXPECT_EQ(days[k].countLabel, expected[k].countLabel) << "slot " << k;
        EXPECT_EQ(days[k].dateLabel, expected[k].dateLabel) << "slot " << k;
    }
    EXPECT_EQ(DateText(days[0].date), "03.02");
    EXPECT_EQ(DateText(days[6].date), "02.24");
    // No second count: the next lower count after the shared top is blue.
    const auto two = BuildGraph(Week({5, 5, 3}, today), today);
    EXPECT_EQ(two[0].bar, kBlue);
    EXPECT_EQ(two[1].bar, kPink);
    EXPECT_EQ(two[2].bar, kPink);
}

TEST(RecordFigures, AGraphNotOfSevenDaysShowsZeroForTheDaysItLacks) {
    const engine::Ticks today = engine::MakeTicks(2026, 3, 2);
    const auto shortList = BuildGraph(Week({3, -2}, today), today);
    EXPECT_EQ(shortList[0].count, 0) << "a negative count reads 0";
    EXPECT_EQ(shortList[1].count, 3);
    for (int k = 2; k < 7; ++k) {
        EXPECT_EQ(shortList[k].count, 0);
        EXPECT_EQ(shortList[k].target, 0);
        EXPECT_EQ(shortList[k].date, today - k * engine::kTicksPerDay);
    }
    // Nine days are given, so the two oldest nines fall away and the third one lands in slot 6.
    const auto longList = BuildGraph(Week({9, 9, 9, 1, 1, 1, 1, 1, 2}, today), today);
    EXPECT_EQ(longList[0].count, 2) << "the newest seven are shown";
    EXPECT_EQ(longList[6].count, 9);
    // A time within the day is passed on purpose: the slot dates must still start at midnight.
    const auto none = BuildGraph({}, today + 5 * engine::kTicksPerHour);
    for (const GraphDay& day : none) EXPECT_EQ(day.count, 0);
    EXPECT_EQ(none[0].date, today);
}

// A start below zero moves to 0 without shortening the size, and a start past the edge stops at
// 1024 with no width left. Otherwise the size is cut to what remains: from x 100, 1024 - 100 =
// 924.
TEST(RecordFigures, TheCaptureRectangleStaysInsideItsTarget) {
    const struct {
        int x, y, w, h;
        CaptureRect out;
    } cases[] = {
        {0, 0, 1024, 1024, {0, 0, 1024, 1024}},    {100, 50, 1024, 1024, {100, 50, 924, 974}},
        {-20, -5, 1024, 1024, {0, 0, 1024, 1024}}, {2000, 0, 10, 10, {1024, 0, 0, 10}},
        {0, 0, -4, 5000, {0, 0, 0, 1024}},
    };
    for (const auto& c : cases) {
        const CaptureRect r = ClampCapture(c.x, c.y, c.w, c.h, 1024, 1024);
        EXPECT_EQ(r.x, c.out.x);
        EXPECT_EQ(r.y, c.out.y);
        EXPECT_EQ(r.width, c.out.width);
        EXPECT_EQ(r.height, c.out.height);
    }
}

}  // namespace
