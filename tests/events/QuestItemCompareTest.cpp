/*
 * Checks the order of the mission rows without starting the game. Each case builds two rows, and
 * Compare reads their progress through CountOf, which looks it up in the shared `counts` map, so
 * the map must be filled before any comparison. The second test calls Ratio directly with targets
 * that would make a plain division fail or mislead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "events/missions/QuestItemCompare.h"

namespace {

// Kept outside the tests because CountOf is passed as a plain function and cannot capture. A
// category missing from the map counts as 0.
std::map<int, int> counts;
int CountOf(int category) {
    return counts[category];
}

MainMissionData Row(int category, int target, bool complete = false, bool rewarded = false) {
    MainMissionData row(category, 0, target);
    row.isComplete = complete;
    row.isReward = rewarded;
    return row;
}

TEST(QuestItemCompare, OrdersRowsByClaimRatioCompletionAndCategory) {
    counts = {{1, 15}, {2, 9}, {3, 10}, {4, 10}, {5, 0}, {6, 3}, {7, 5}};
    struct Case {
        const char* what;
        MainMissionData a, b;
        // -1 puts `a` before `b`, 1 puts it after, and 0 means equal.
        int sign;  // of Compare(a, b)
    };
    // Category 1 has 15 of 10, a ratio of 1.5, and beats category 2 with 9 of 10, or 0.9. With a
    // target of -4 the same 15 ranks as no progress, behind category 6 with 3 of 10.
    for (const Case& c : std::initializer_list<Case>{
             {"a higher ratio first, past 1 too", Row(1, 10, true), Row(2, 10), -1},
             {"the lower ratio after", Row(2, 10), Row(1, 10, true), 1},
             {"equal ratios: a complete row first", Row(4, 10, false), Row(3, 10, true), 1},
             {"equal ratios, both complete: the lower category", Row(3, 10, true), Row(4, 10, true), -1},
             {"a row not claimed before a claimed one", Row(5, 10), Row(1, 10, true, true), -1},
             {"claimed rows: complete first", Row(6, 10, false, true), Row(7, 10, true, true), 1},
             {"claimed rows, both complete: the higher category", Row(6, 3, true, true), Row(7, 5, true, true), 1},
             {"the same category is equal", Row(3, 10), Row(3, 20, true), 0},
             {"a target below 1 ranks as no progress", Row(7, 0), Row(5, 10), 1},
             {"a negative target too", Row(1, -4), Row(6, 10), 1},
         }) {
        // Only the sign is compared, so Compare may return any positive or negative number.
        const int got = QuestItemCompare::Compare(c.a, c.b, &CountOf);
        EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.what;
    }
}

TEST(QuestItemCompare, RatioIsNeverNotANumber) {
    // The last target is the smallest int, written as a subtraction because 2147483648 does not
    // fit an int literal.
    for (int target : {0, -1, -2147483647 - 1}) {
        EXPECT_EQ(QuestItemCompare::Ratio(0, target), 0.0) << target;
        EXPECT_FALSE(std::isnan(QuestItemCompare::Ratio(5, target)));
    }
    EXPECT_DOUBLE_EQ(QuestItemCompare::Ratio(15, 10), 1.5);
}

}  // namespace
