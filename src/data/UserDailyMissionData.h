#pragma once
#include <array>
#include <cstdint>

#include "data/UserEnums.h"
#include "framework/JsonHelper.h"

// The day's missions. Saved under "U6", every member under its own name. For each of the 29 kinds (in
// DAILY_MISSION order) an active flag, a target and a progress; the stored text lists the 29 flags, then the 29
// targets, then the 29 progresses. Kind 15 names its target and progress "StarRestaurant".
struct UserDailyMissionData {
    VT_JSON_RECORD(UserDailyMissionData);

    int64_t _dailyMissionTime = 0;  // local ticks of the next mission change
    // Active flags.
    bool _dailyCoin = false;
    bool _dailyContinueWin = false;
    bool _dailyTimeAttack = false;
    bool _dailyWinsInARow = false;
    bool _dailyGetStar = false;
    bool _dailyComboRun = false;
    bool _dailyAds = false;
    bool _dailyGamePlay = false;
    bool _dailyMenuOpen = false;
    bool _dailyMenuShare = false;
    bool _dailyTowerShare = false;
    bool _dailyStatShare = false;
    bool _dailyShuffleUse = false;
    bool _dailyHintUse = false;
    bool _dailyUndoUse = false;
    bool _dailyGetStarRestaurant = false;
    bool _dailyPlay3Card = false;
    bool _dailyPlay1Card = false;
    bool _dailyChangeCardDeck = false;
    bool _dailyTouchGuest = false;
    bool _dailyVisitShop = false;
    bool _dailyVisitMoreGame = false;
    bool _dailyVisitFanpage = false;
    bool _dailySaveData = false;
    bool _dailyTableChange = false;
    bool _dailyOneGameStar = false;
    bool _dailyNoRetryWin = false;
    bool _dailyTouchBear = false;
    bool _dailyMagicUse = false;
    // Targets.
    int _descDailyCoin = 0;
    int _descDailyContinueWin = 0;
    int _descDailyTimeAttack = 0;
    int _descDailyWinsInARow = 0;
    int _descDailyGetStar = 0;
    int _descDailyComboRun = 0;
    int _descDailyAds = 0;
    int _descDailyGamePlay = 0;
    int _descDailyMenuOpen = 0;
    int _descDailyMenuShare = 0;
    int _descDailyTowerShare = 0;
    int _descDailyStatShare = 0;
    int _descDailyShuffleUse = 0;
    int _descDailyHintUse = 0;
    int _descDailyUndoUse = 0;
    int _descDailyStarRestaurant = 0;
    int _descDailyPlay3Card = 0;
    int _descDailyPlay1Card = 0;
    int _descDailyChangeCardDeck = 0;
    int _descDailyTouchGuest = 0;
    int _descDailyVisitShop = 0;
    int _descDailyVisitMoreGame = 0;
    int _descDailyVisitFanpage = 0;
    int _descDailySaveData = 0;
    int _descDailyTableChange = 0;
    int _descDailyOneGameStar = 0;
    int _descDailyNoRetryWin = 0;
    int _descDailyTouchBear = 0;
    int _descDailyMagicUse = 0;
    // Progress.
    int _currentDailyCoin = 0;
    int _currentDailyContinueWin = 0;
    int _currentDailyTimeAttack = 0;
    int _currentDailyWinsInARow = 0;
    int _currentDailyGetStar = 0;
    int _currentDailyComboRun = 0;
    int _currentDailyAds = 0;
    int _currentDailyGamePlay = 0;
    int _currentDailyMenuOpen = 0;
    int _currentDailyMenuShare = 0;
    int _currentDailyTowerShare = 0;
    int _currentDailyStatShare = 0;
    int _currentDailyShuffleUse = 0;
    int _currentDailyHintUse = 0;
    int _currentDailyUndoUse = 0;
    int _currentDailyStarRestaurant = 0;
    int _currentDailyPlay3Card = 0;
    int _currentDailyPlay1Card = 0;
    int _currentDailyChangeCardDeck = 0;
    int _currentDailyTouchGuest = 0;
    int _currentDailyVisitShop = 0;
    int _currentDailyVisitMoreGame = 0;
    int _currentDailyVisitFanpage = 0;
    int _currentDailySaveData = 0;
    int _currentDailyTableChange = 0;
    int _currentDailyOneGameStar = 0;
    int _currentDailyNoRetryWin = 0;
    int _currentDailyTouchBear = 0;
    int _currentDailyMagicUse = 0;
    int _dailyMissionWinningStreakPoint = 0;
    bool _isGetRewardDailyMission = false;
    int _dailyMissionLevel = 0;

    // The three members of one kind, for code that works by kind.
    bool& Active(DAILY_MISSION kind) { return this->*Members()[Index(kind)].active; }
    int& Target(DAILY_MISSION kind) { return this->*Members()[Index(kind)].target; }
    int& Progress(DAILY_MISSION kind) { return this->*Members()[Index(kind)].progress; }
    bool Active(DAILY_MISSION kind) const { return this->*Members()[Index(kind)].active; }
    int Target(DAILY_MISSION kind) const { return this->*Members()[Index(kind)].target; }
    int Progress(DAILY_MISSION kind) const { return this->*Members()[Index(kind)].progress; }

private:
    struct KindMembers {
        bool UserDailyMissionData::*active;
        int UserDailyMissionData::*target;
        int UserDailyMissionData::*progress;
    };
    static const std::array<KindMembers, DAILY_MISSION_COUNT>& Members();
    // An id outside the enum is a programming error; it is clamped rather than read out of bounds.
    static int Index(DAILY_MISSION kind) {
        const int i = static_cast<int>(kind);
        return i < 0 ? 0 : (i >= DAILY_MISSION_COUNT ? DAILY_MISSION_COUNT - 1 : i);
    }
};
