#pragma once
#include "data/tables/DataRecords.h"

// The order of the main-mission rows. Rows not claimed come first, the one nearest its target (the category's
// count over the step's target, which may pass 1) before the others, then a complete row before one that is not,
// then the lower category. Claimed rows follow: complete first, then the higher category.
struct QuestItemCompare {
    // The category's count for a row; the popup passes the record's.
    using CountOf = int (*)(int category);

    // Negative puts a first, positive b, 0 for the same category.
    static int Compare(const MainMissionData& a, const MainMissionData& b, CountOf count);
    // count / target as a floating-point ratio; 0 for a target below 1, so a broken row never sorts as NaN.
    static double Ratio(int count, int target);
};
