/*
 * These tests drive the main missions through the running app's record: SyncMainMission first
 * builds or repairs the categories from the loaded table, then counts are raised or set, and
 * reached steps pay their rewards. Progress belongs to a category and is shared by its steps,
 * while completion and payment are kept per step. Everything except the saved and null records in
 * the sync test works on the one object returned by UserMission(), so calls within a test build on
 * each other.
 */
#include <vector>

#include "data/user/UserRecordsFixture.h"

namespace test {
namespace {

// Lists the categories in the order the dictionary holds them, so the tests also see where a
// category was added. The dictionary must not be null.
std::vector<int> Categories(const UserMainMissionData& missions) {
    std::vector<int> categories;
    for (const auto& [category, mission] : *missions.missionData) categories.push_back(category);
    return categories;
}

// The category must exist, because the lookup is dereferenced unchecked; the progress test calls
// this only for known ones.
std::vector<bool> Completed(const UserMainMissionData& missions, int category) {
    std::vector<bool> complete;
    for (const MainMissionData& step : missions.missionData->get(category)->missionData) {
        complete.push_back(step.isComplete);
    }
    return complete;
}

TEST_F(UserRecordsTest, MainMissionSyncFollowsTheTable) {
    UserMainMissionData& missions = *app->UserMission();
    missions.SyncMainMission();
    EXPECT_EQ(Categories(missions), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    const CMainMissionData& first = *missions.missionData->get(0);
    ASSERT_EQ(first.missionData.size(), 3u);
    EXPECT_EQ(first.missionData[2].id, 2);
    EXPECT_EQ(first.missionData[2].descCount, 10);
    EXPECT_EQ(first.missionData[2].category, 0);
    EXPECT_FALSE(first.missionData[2].isComplete);

    // A saved record with a category the table dropped (99) and as many categories as the table: the missing
    // ones are still added, the dropped one goes, and saved progress and steps stay.
    UserMainMissionData saved;
    CMainMissionData kept;
    // One step only, where the table has three for category 0, so the sync has something it could
    // merge.
    kept.SetMissionData(0, {ExportMainMission{0, 0, 3, 5}});
    kept.UpdateCount(4);
    // Eight entries, as in the table, but 3 is missing and 99 is extra. Comparing sizes alone
    // would find nothing to do.
    for (int category : {0, 1, 2, 4, 5, 6, 7, 99}) {
        CMainMissionData entry;
        if (category == 0) entry = kept;
        saved.missionData->try_emplace(category, entry);
    }
    saved.SyncMainMission();
    // The missing category 3 goes to the end instead of into its numeric place, and 99 is gone.
    EXPECT_EQ(Categories(saved), (std::vector<int>{0, 1, 2, 4, 5, 6, 7, 3}));
    EXPECT_EQ(saved.GetCurrentCount(0), 4);
    EXPECT_EQ(saved.GetMissionCount(0), 1) << "steps added to a saved category later are not merged in";
    EXPECT_EQ(saved.GetMissionCount(3), 1);

    UserMainMissionData absent;
    absent.missionData.reset();
    absent.SyncMainMission();
    EXPECT_EQ(Categories(absent).size(), 8u) << "a stored null is rebuilt";
}

TEST_F(UserRecordsTest, MainMissionProgressByCategory) {
    UserMainMissionData& missions = *app->UserMission();
    missions.SyncMainMission();
    enum Op { Add, Total, Reset };
    struct Step {
        Op op;
        int category;
        int value;
        // Expected return value: false for a category that does not exist, whose count then reads
        // as 0.
        bool known;
        int count;
        std::vector<bool> complete;
    };
    // The rows run in order on the same record. Add raises the count (2 + 3 = 5), Total replaces
    // it (5 becomes 1) and Reset sets it to 0. The third step needs 10, so it completes only when
    // the total is set to 12.
    for (const Step& s : std::vector<Step>{
             {Add, 0, 2, true, 2, {false, false, false}},
             {Add, 0, 3, true, 5, {true, true, false}},
             {Total, 0, 1, true, 1, {true, true, false}},  // a step once complete stays complete
             {Reset, 0, 0, true, 0, {true, true, false}},
             {Total, 0, 12, true, 12, {true, true, true}},
             {Add, 1, 10, true, 10, {true, false}},
             {Add, 42, 10, false, 0, {}},
             {Total, 42, 10, false, 0, {}},
             {Reset, 42, 0, false, 0, {}},
         }) {
        bool known = false;
        if (s.op == Add) known = missions.UpdateCount(s.category, s.value);
        if (s.op == Total) known = missions.UpdateTotalCount(s.category, s.value);
        if (s.op == Reset) known = missions.InitCount(s.category);
        EXPECT_EQ(known, s.known) << "category " << s.category;
        EXPECT_EQ(missions.GetCurrentCount(s.category), s.count) << "category " << s.category;
        if (s.known) EXPECT_EQ(Completed(missions, s.category), s.complete) << "category " << s.category;
    }
}

TEST_F(UserRecordsTest, MainMissionRewardsByStep) {
    UserMainMissionData& missions = *app->UserMission();
    missions.SyncMainMission();
    missions.UpdateCount(0, 5);
    missions.UpdateCount(2, 3);
    // Counts steps that are complete but not yet paid, across the categories.
    EXPECT_EQ(missions.CheckCanReward(), 3) << "two steps of category 0, one of category 2";
    // Gives the first step of the category whose reward has not been taken, so it moves from 0 to
    // 1 to 2 as the rewards are collected below.
    EXPECT_EQ(missions.GetCurrentAppearData(0)->id, 0);

    EXPECT_EQ(missions.GetReward(0, 0), 5);
    EXPECT_EQ(missions.GetCurrentAppearData(0)->id, 1);
    EXPECT_EQ(missions.GetReward(0, 1), 10);
    // Two of the three rewards are taken; the one of category 2 is left.
    EXPECT_EQ(missions.CheckCanReward(), 1);
    EXPECT_EQ(missions.GetReward(0, 3), 0) << "no such step";
    EXPECT_EQ(missions.GetReward(0, -1), 0);
    EXPECT_EQ(missions.GetReward(42, 0), 0) << "no such category";
    EXPECT_EQ(missions.GetReward(0, 2), 0) << "a step not reached pays nothing";
    EXPECT_EQ(missions.GetCurrentAppearData(0)->id, 2);
    // The count was 5 and the last step needs 10, so 1005 completes it and the same call that paid
    // 0 above now pays 20.
    missions.UpdateCount(0, 1000);
    EXPECT_EQ(missions.GetReward(0, 2), 20);
    EXPECT_EQ(missions.GetReward(0, 2), 0) << "a step pays once";
    EXPECT_EQ(missions.GetCurrentAppearData(0)->id, 2) << "all rewarded: the last step";
    EXPECT_EQ(missions.GetCurrentAppearData(42), nullptr);
    EXPECT_EQ(missions.GetMissionCount(42), 0);
}

TEST_F(UserRecordsTest, PlayTimeSetsTheMinutesCategory) {
    UserMainMissionData& missions = *app->UserMission();
    missions.SyncMainMission();
    // Less than a full minute counts as 0, so the category shows whole minutes, rounded down.
    world().RunSeconds(59.f);
    missions.SetAppRunningTime();
    EXPECT_EQ(missions.GetCurrentCount(UserMainMissionData::kPlayMinutesCategory), 0);
    world().RunSeconds(62.f);
    missions.SetAppRunningTime();
    // Each call adds the time since the previous one: 59 + 62 = 121 seconds, which is 2 full
    // minutes. The leftover seconds are kept in the float between calls; rounding each stretch
    // separately would give 0 + 1. The tolerance allows for the stepping of the simulated clock.
    EXPECT_NEAR(missions._appRunningTime, 121.f, 0.5f);
    EXPECT_EQ(missions.GetCurrentCount(UserMainMissionData::kPlayMinutesCategory), 2);
    missions.SetAppRunningTime();
    EXPECT_NEAR(missions._appRunningTime, 121.f, 0.5f) << "no time passed since the last call";
}

}  // namespace
}  // namespace test
