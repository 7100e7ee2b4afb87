/*
 * Ranks two main-mission rows by claim state, progress, completion and category.
 */
#include "events/missions/QuestItemCompare.h"

double QuestItemCompare::Ratio(int count, int target) {
    return target < 1 ? 0.0 : static_cast<double>(count) / static_cast<double>(target);
}

int QuestItemCompare::Compare(const MainMissionData& a, const MainMissionData& b, CountOf count) {
    // Rows of one category tie, whatever their progress.
    if (a.category == b.category) return 0;
    if (a.isReward != b.isReward) return a.isReward ? 1 : -1;
    if (!a.isReward) {
        // Progress is relative: 7 of 10 (0.7) goes before 3 of 5 (0.6), though both lack a few.
        const double ra = Ratio(count ? count(a.category) : 0, a.descCount);
        const double rb = Ratio(count ? count(b.category) : 0, b.descCount);
        if (ra != rb) return ra > rb ? -1 : 1;
        if (a.isComplete != b.isComplete) return a.isComplete ? -1 : 1;
        return a.category < b.category ? -1 : 1;
    }
    if (a.isComplete != b.isComplete) return a.isComplete ? -1 : 1;
    return a.category > b.category ? -1 : 1;
}
