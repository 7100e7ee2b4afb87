// The day's missions on the fake clock around midnight: progress that arrives before the new-day check, a change
// time left far ahead by a clock set back, and a local offset that changes at midnight.
#include "data/user/UserRecordsFixture.h"
#include "match/lobby/LobbyPopupQueue.h"

namespace test {
namespace {

int ActiveProgress(const UserDailyMissionData& mission) {
    int sum = 0;
    for (int id = 0; id < DAILY_MISSION_COUNT; ++id)
        if (mission.Active(DAILY_MISSION(id))) sum += mission.Progress(DAILY_MISSION(id));
    return sum;
}

// One of everything that progress calls carry.
void CountEverything(UserDailyMissionData& mission) {
    mission.UpdateDailyMission(1, 1, 1, 1.f, 1, 1);
    mission.UpdateDailyMission2(1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
    mission.UpdateDailyMission3(1, 1, 1, 1, 1, 1, 1, 1, 1);
    mission.UpdateDailyMission4(1, 1, 1, 1);
}

TEST_F(UserRecordsTest, ProgressAfterMidnightCountsToItsOwnDayAndTheLobbyStillOpensIt) {
    UserDailyMissionData& mission = *app->UserDailyMission();
    SetLocal(2026, 12, 31, 22);
    ASSERT_TRUE(mission.InitDailyMission());
    mission._isGetRewardDailyMission = true;  // the old day is done and paid

    SetLocal(2027, 1, 1, 0, 10);
    CountEverything(mission);
    EXPECT_EQ(mission._dailyMissionTime, engine::MakeTicks(2027, 1, 2)) << "the new day was drawn first";
    EXPECT_FALSE(mission._isGetRewardDailyMission);
    const int counted = ActiveProgress(mission);
    EXPECT_GT(counted, 0) << "the progress counted to the new day";

    LobbyFacts facts;
    EXPECT_TRUE(facts.DailyMissionDue()) << "the lobby greets the new day";
    EXPECT_EQ(ActiveProgress(mission), counted) << "and keeps what was counted";
    EXPECT_FALSE(facts.DailyMissionDue()) << "once";
}

TEST_F(UserRecordsTest, AChangeTimeBeyondTheNextMidnightComesBackToIt) {
    UserDailyMissionData& mission = *app->UserDailyMission();
    struct Case {
        const char* what;
        engine::Ticks stored;
        engine::Ticks kept;
    };
    const engine::Ticks next = engine::MakeTicks(2026, 3, 11);
    for (const Case& c : std::initializer_list<Case>{
             {"the next midnight", next, next},
             {"a day ahead", engine::MakeTicks(2026, 3, 12), next},
             {"a year ahead", engine::MakeTicks(2027, 3, 11), next},
             {"a second past the next midnight", next + engine::kTicksPerSecond, next},
         }) {
        SetLocal(2026, 3, 10, 15);
        mission._dailyMissionTime = c.stored;
        mission._currentDailyCoin = 4;
        EXPECT_FALSE(mission.InitDailyMission()) << c.what;
        EXPECT_EQ(mission._dailyMissionTime, c.kept) << c.what;
        EXPECT_EQ(mission._currentDailyCoin, 4) << c.what << ": today's progress stays";
        SetLocal(2026, 3, 11, 0, 0, 1);
        EXPECT_TRUE(mission.InitDailyMission()) << c.what << ": the next day comes at its midnight";
    }
}

TEST_F(UserRecordsTest, ALocalOffsetChangeAtMidnightMovesTheDayByLocalTime) {
    UserDailyMissionData& mission = *app->UserDailyMission();
    world().clock().SetLocalOffset(9 * engine::kTicksPerHour);
    SetLocal(2026, 10, 24, 23, 30);
    ASSERT_TRUE(mission.InitDailyMission());
    ASSERT_EQ(mission._dailyMissionTime, engine::MakeTicks(2026, 10, 25));
    // Clocks go back an hour: 00:30 becomes 23:30 of the same day again, no new day.
    world().clock().Advance(60 * engine::kTicksPerMinute);
    world().clock().SetLocalOffset(8 * engine::kTicksPerHour);
    EXPECT_FALSE(mission.InitDailyMission());
    // They go forward again: local 01:30, past midnight.
    world().clock().SetLocalOffset(10 * engine::kTicksPerHour);
    EXPECT_TRUE(mission.InitDailyMission());
    EXPECT_EQ(mission._dailyMissionTime, engine::MakeTicks(2026, 10, 26));
}

}  // namespace
}  // namespace test
