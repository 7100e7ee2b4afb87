/*
 * These tests cover the daily mission record in two groups. The fixture tests draw missions on the
 * app's own record through NewMission or InitDailyMission, after fixing what the draw depends on:
 * random seed, open stores, options, tower and local clock. The DailyMissionProgress tests need no
 * world; they set up a record by hand with Missions, feed it through the UpdateDailyMission calls
 * and read the progress fields back. Within a test one record usually carries its state from step
 * to step, so the order of table rows matters.
 */
#include <climits>
#include <set>

#include "data/saves/EncryptedPrefs.h"
#include "data/saves/UserStore.h"
#include "data/user/UserRecordsFixture.h"

namespace test {
namespace {

using DM = DAILY_MISSION;

// Casts each id from 0 to DAILY_MISSION_COUNT - 1 to a kind, so the enum values have to run
// without gaps from 0. The result is a set, which lets two draws be compared without regard to
// order.
std::set<DM> ActiveKinds(const UserDailyMissionData& mission) {
    std::set<DM> kinds;
    for (int id = 0; id < DAILY_MISSION_COUNT; ++id) {
        if (mission.Active(DM(id))) kinds.insert(DM(id));
    }
    return kinds;
}

// Kinds drawn over many seeds.
std::set<DM> DrawnOver(UserDailyMissionData& mission, int seeds) {
    std::set<DM> seen;
    for (int seed = 1; seed <= seeds; ++seed) {
        // Seeding before each draw makes the collected kinds the same on every run, so a test that
        // passes does not fail later by chance.
        engine::Random::Seed(seed);
        mission.NewMission();
        for (DM kind : ActiveKinds(mission)) seen.insert(kind);
    }
    return seen;
}

TEST_F(UserRecordsTest, DailyDrawTakesTwoOfTheFirstPoolAndOneOfTheSecond) {
    UserDailyMissionData& mission = *app->UserDailyMission();
    // These values differ from what a draw leaves behind, so the zeros and the false checked below
    // can only come from NewMission.
    mission._currentDailyCoin = 7;
    mission._dailyMissionWinningStreakPoint = 4;
    mission._isGetRewardDailyMission = true;

    engine::Random::Seed(99);
    mission.NewMission();
    const std::set<DM> drawn = ActiveKinds(mission);
    ASSERT_EQ(drawn.size(), 3u);
    int first = 0;
    // SHOW_ADS marks the start of the second pool. The comparison adds 1 for each kind below it,
    // so 2 out of three drawn kinds leaves exactly one from the second pool.
    for (DM kind : drawn) first += int(kind) < int(DM::SHOW_ADS);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(mission._currentDailyCoin, 0);
    EXPECT_EQ(mission._dailyMissionWinningStreakPoint, 0);
    EXPECT_FALSE(mission._isGetRewardDailyMission);
    EXPECT_TRUE(EncryptedPrefs::GetPrefsDataString(UserStore::UserInfoKey)) << "the draw saves";

    // The seed is set again directly before the draw, because random numbers taken in between
    // would shift the sequence and change the missions.
    engine::Random::Seed(99);
    mission.NewMission();
    EXPECT_EQ(ActiveKinds(mission), drawn) << "the same seed draws the same missions";
}

TEST_F(UserRecordsTest, DailyLevelAndTargetsFollowTheHighestUnlockedStore) {
    UserDailyMissionData& mission = *app->UserDailyMission();
    struct Case {
        int unlockedUpTo;
        int level;
    };
    // Store 1 is open from the start; the level is the highest open store - 1, at most 3.
    for (auto [unlockedUpTo, level] : std::initializer_list<Case>{{1, 0}, {2, 1}, {3, 2}, {5, 3}}) {
        // The cases climb, so the test does not depend on stores being closed again. With stores 1
        // to 5 open, 5 - 1 = 4 is held at level 3.
        UnlockStoresUpTo(unlockedUpTo);
        mission.NewMission();
        EXPECT_EQ(mission._dailyMissionLevel, level) << "stores 1 to " << unlockedUpTo;
        // At level 3 the targets are 40 coins, 90 seconds and 68 magic uses; time attack gets
        // harder by shrinking. They are checked whichever kinds were drawn, so NewMission has to
        // fill the targets of undrawn kinds too.
        EXPECT_EQ(mission._descDailyCoin, 10 * (level + 1)) << "table row 0 at level " << level;
        EXPECT_EQ(mission._descDailyTimeAttack, 180 - 30 * level);
        EXPECT_EQ(mission._descDailyMagicUse, 10 * (level + 1) + 28);
    }
}

TEST_F(UserRecordsTest, DailySecondPoolFollowsThePlayersState) {
    UserDailyMissionData& mission = *app->UserDailyMission();
    UserOptionData& option = *app->UserOption();
    const std::set<DM> early = {DM::TOWERSHARE, DM::STATSHARE, DM::VISIT_MOREGAME, DM::VISIT_FANPAGE};

    // Only store 1 open, auto sync off, no tower view in the scene.
    std::set<DM> seen = DrawnOver(mission, 300);
    for (DM kind : early) EXPECT_TRUE(seen.count(kind)) << int(kind) << " is offered early in the tower";
    EXPECT_TRUE(seen.count(DM::SAVE_DATA));
    // None of these may appear in this state. GETSTAR_RESTAURANT comes in once more stores are
    // open, as checked below, and SHOW_ADS needs a tower with a restaurant left to buy.
    for (DM kind : {DM::MENUOPEN, DM::MENUSHARE, DM::GETSTAR_RESTAURANT, DM::SHOW_ADS}) {
        EXPECT_FALSE(seen.count(kind)) << int(kind);
    }

    // Both conditions change before the second round: the open stores remove the early kinds and
    // bring in GETSTAR_RESTAURANT, while auto sync removes SAVE_DATA.
    UnlockStoresUpTo(3);
    option.autoSync = true;
    seen = DrawnOver(mission, 300);
    for (DM kind : early) EXPECT_FALSE(seen.count(kind)) << int(kind) << " with three stores open";
    EXPECT_TRUE(seen.count(DM::GETSTAR_RESTAURANT));
    EXPECT_FALSE(seen.count(DM::SAVE_DATA)) << "auto sync on";
    for (DM kind : {DM::GAMEPLAY, DM::SHUFFLE_USE, DM::PLAY_1CARD, DM::TOUCH_BEAR, DM::MAGIC_USE}) {
        EXPECT_TRUE(seen.count(kind)) << int(kind);
    }
}

TEST_F(UserRecordsTest, DailyAdsMissionNeedsAFreePlayerAndARestaurantToBuy) {
    UserDailyMissionData& mission = *app->UserDailyMission();
    FakeTower& tower = InstallTower();
    struct Case {
        bool paid;
        bool nextRestaurant;
        bool drawn;
    };
    // The second and third rows each change one input of the first, so they show that either
    // condition alone is enough to keep the mission out.
    for (auto [paid, nextRestaurant, drawn] :
         std::initializer_list<Case>{{false, true, true}, {true, true, false}, {false, false, false}}) {
        app->UserOption()->hasNoAdsItem = paid;
        tower.hasNextRestaurant = nextRestaurant;
        // A single draw could miss SHOW_ADS by luck, so the check asks whether it turned up at all
        // in 300 draws.
        EXPECT_EQ(DrawnOver(mission, 300).count(DM::SHOW_ADS) > 0, drawn)
            << "paid " << paid << ", next restaurant " << nextRestaurant;
    }
}

TEST_F(UserRecordsTest, DailyMissionsChangeAtTheFirstCallAfterLocalMidnight) {
    UserDailyMissionData& mission = *app->UserDailyMission();
    struct Step {
        int year, month, day, hour, minute, second;
        bool drawn;
        engine::Ticks next;
    };
    for (const Step& s : std::initializer_list<Step>{
             {2026, 12, 31, 10, 0, 0, true, engine::MakeTicks(2027, 1, 1)},  // nothing stored yet
             {2026, 12, 31, 10, 0, 1, false, engine::MakeTicks(2027, 1, 1)},
             {2026, 12, 31, 23, 59, 59, false, engine::MakeTicks(2027, 1, 1)},
             {2027, 1, 1, 0, 0, 0, false, engine::MakeTicks(2027, 1, 1)},  // not yet past it
             {2027, 1, 1, 0, 0, 1, true, engine::MakeTicks(2027, 1, 2)},
             {2027, 1, 5, 8, 0, 0, true, engine::MakeTicks(2027, 1, 6)},  // days missed: one new draw
             {2027, 1, 5, 9, 0, 0, false, engine::MakeTicks(2027, 1, 6)},
         }) {
        SetLocal(s.year, s.month, s.day, s.hour, s.minute, s.second);
        // A marker for the draw: a new draw sets it to 0, while a call within the same day has to
        // leave the 1 in place.
        mission._currentDailyCoin = 1;
        EXPECT_EQ(mission.InitDailyMission(), s.drawn)
            << s.month << "/" << s.day << " " << s.hour << ":" << s.minute << ":" << s.second;
        // The next change is the midnight after the current local date, not the old value plus a
        // day. After the gap to 5 January it is 6 January, although 2 January was stored before.
        EXPECT_EQ(mission._dailyMissionTime, s.next);
        EXPECT_EQ(mission._currentDailyCoin, s.drawn ? 0 : 1) << "progress is kept within the day";
    }
}

// A mission set up by hand: these kinds active with these targets.
UserDailyMissionData Missions(std::initializer_list<std::pair<DM, int>> active) {
    UserDailyMissionData mission;
    for (auto [kind, target] : active) {
        // Active and Target return references into the record, so these assignments write its
        // fields directly, without a draw and without a save.
        mission.Active(kind) = true;
        mission.Target(kind) = target;
    }
    return mission;
}

TEST(DailyMissionProgress, TimeAttackCountsWinsWithinTheTarget) {
    UserDailyMissionData mission = Missions({{DM::TIMEATTACK, 180}});
    struct Case {
        float seconds;
        bool advanced;
        int progress;
    };
    // The target of 180 is a time limit in seconds, and the mission takes three wins. 170, 150 and
    // exactly 180 count, 200 is too slow, and 0 brings no win. The last 100 is fast enough but
    // adds nothing, since three are already reached.
    for (auto [seconds, advanced, progress] : std::initializer_list<Case>{
             {170, true, 1}, {200, false, 1}, {150, true, 2}, {0, false, 2}, {180, true, 3}, {100, false, 3}}) {
        EXPECT_EQ(mission.UpdateDailyMission(0, 0, 0, seconds, 0, 0), advanced) << seconds << " s";
        EXPECT_EQ(mission._currentDailyTimeAttack, progress) << seconds << " s";
    }
    EXPECT_TRUE(mission.IsComplete(DM::TIMEATTACK));
}

TEST(DailyMissionProgress, CountedKindsStopAtTheirTarget) {
    UserDailyMissionData mission = Missions({{DM::GET_COIN, 1000}, {DM::HINT_USE, 2}, {DM::TOUCH_BEAR, 1}});
    EXPECT_TRUE(mission.UpdateDailyMission(600, 0, 0, 0, 0, 0));
    // Progress stands at 600 here, so a plain int sum would overflow. The result has to stop at
    // the target of 1000.
    EXPECT_TRUE(mission.UpdateDailyMission(INT_MAX, 0, 0, 0, 0, 0)) << "a huge value does not wrap";
    EXPECT_EQ(mission._currentDailyCoin, 1000);
    EXPECT_FALSE(mission.UpdateDailyMission(5, 0, 0, 0, 0, 0)) << "complete: nothing grows";
    EXPECT_FALSE(mission.UpdateDailyMission2(0, 0, 0, 0, 0, 0, 0, -3, 0, 0)) << "negative values are ignored";
    // Both nonzero arguments belong to kinds that Missions did not activate, so the call reports
    // no change.
    EXPECT_FALSE(mission.UpdateDailyMission2(0, 4, 0, 0, 0, 0, 4, 0, 0, 0)) << "inactive kinds are not fed";
    EXPECT_EQ(mission._currentDailyGamePlay, 0);
    EXPECT_TRUE(mission.UpdateDailyMission2(0, 0, 0, 0, 0, 0, 0, 1, 0, 0));
    // Three touches against a target of 1 are cut to 1, and the call still reports progress.
    EXPECT_TRUE(mission.UpdateDailyMission4(0, 0, 0, 3));
    EXPECT_EQ(mission._currentDailyHintUse, 1);
    EXPECT_EQ(mission._currentDailyTouchBear, 1);
}

TEST(DailyMissionProgress, OneGameStarNeedsTheWholeTargetInOneGame) {
    UserDailyMissionData mission = Missions({{DM::ONE_GAME_STAR, 5}});
    EXPECT_FALSE(mission.UpdateDailyMission4(0, 4, 0, 0));
    EXPECT_FALSE(mission.UpdateDailyMission4(0, 4, 0, 0)) << "two games of 4 do not add up";
    // Progress jumps from 0 to the target in one game: 7 stars are enough for 5, and 5 is what
    // gets stored.
    EXPECT_TRUE(mission.UpdateDailyMission4(0, 7, 0, 0));
    EXPECT_EQ(mission._currentDailyOneGameStar, 5);
}

TEST(DailyMissionProgress, WinsInARowFollowsTheStreak) {
    UserDailyMissionData mission = Missions({{DM::WINS_IN_A_ROW, 3}});
    struct Step {
        int streak;  // -1: no new streak point
        int winsInARow;
        int progress;
    };
    for (auto [streak, wins, progress] : std::initializer_list<Step>{
             {2, 0, 2},   // the streak point moves an incomplete mission
             {-1, 1, 2},  // an update takes the larger of progress and point
             {0, 0, 0},   // a broken streak resets an incomplete mission
             {1, 1, 1},
             {5, 0, 5},   // the point is taken as it is while incomplete
             {-1, 1, 3},  // and an update brings it down to the target
             {0, 0, 3},   // complete: a broken streak keeps it
         }) {
        // The streak point is set before the update, so the update sees the new point. In the row
        // {1, 1, 1} the result is 1, not 2: the win passed in is not added on top of the point.
        if (streak >= 0) mission.SetDailyWiningStreakPoint(streak);
        if (wins > 0) mission.UpdateDailyMission(0, 0, 0, 0, 0, wins);
        EXPECT_EQ(mission._currentDailyWinsInARow, progress) << "streak " << streak << ", wins " << wins;
    }
}

TEST(DailyMissionProgress, RewardIsDueWithThreeCompleteMissionsOnce) {
    UserDailyMissionData mission = Missions({{DM::GET_COIN, 10}, {DM::GET_STAR, 2}, {DM::TIMEATTACK, 120}});
    // One call feeds several kinds: it completes coins and stars and counts the first win, as 90
    // seconds is within 120.
    mission.UpdateDailyMission(10, 2, 0, 90, 0, 0);
    mission.UpdateDailyMission(0, 0, 0, 90, 0, 0);
    EXPECT_FALSE(mission.CanRewardDailyMission()) << "two complete, time attack at 2 of 3 wins";
    mission.UpdateDailyMission(0, 0, 0, 90, 0, 0);
    EXPECT_TRUE(mission.CanRewardDailyMission());

    mission.SetGetRewardDailyMission(true);
    EXPECT_FALSE(mission.CanRewardDailyMission());
    // A fresh kind with room to grow is added, so the refused update can only be due to the reward
    // already taken.
    mission.Active(DM::HINT_USE) = true;
    mission.Target(DM::HINT_USE) = 5;
    EXPECT_FALSE(mission.UpdateDailyMission2(0, 0, 0, 0, 0, 0, 0, 1, 0, 0)) << "no progress after the reward";
    EXPECT_EQ(mission._currentDailyHintUse, 0);
}

TEST(DailyMissionProgress, PlainSettersReachTheirFields) {
    UserDailyMissionData mission;
    // Levels above 3 are held at 3, the same limit the draw keeps.
    mission.SetDailyMissionLevel(7);
    EXPECT_EQ(mission._dailyMissionLevel, 3);
    mission.SetDailyGetStarRestaurant(true);
    mission.SetDescDailyStarRestaurant(4);
    mission.SetCurrentDailyStarRestaurant(2);
    EXPECT_TRUE(mission.Active(DM::GETSTAR_RESTAURANT));
    EXPECT_EQ(mission.Target(DM::GETSTAR_RESTAURANT), 4);
    EXPECT_EQ(mission.Progress(DM::GETSTAR_RESTAURANT), 2);
    // Clears the active flags and the progress but not the targets, so a target left in the record
    // does not mean that its mission is active.
    mission.InitDailyMissionValue();
    EXPECT_FALSE(mission.Active(DM::GETSTAR_RESTAURANT));
    EXPECT_EQ(mission.Progress(DM::GETSTAR_RESTAURANT), 0);
    EXPECT_EQ(mission.Target(DM::GETSTAR_RESTAURANT), 4) << "targets stay";
}

}  // namespace
}  // namespace test
