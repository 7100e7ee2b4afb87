/*
 * Binds each daily mission kind to its three separately named members and lists the record's
 * members for JSON. Code that works by kind goes through Active, Target or Progress, which clamp
 * the kind to an index, pick a row of the table here and apply its member pointer to the record.
 * The JSON list is independent of that table and groups the members by role instead of by kind. A
 * new kind therefore needs its three members, a table row at its enum position and three entries
 * in the JSON list.
 */
#include "data/UserDailyMissionData.h"

#include "framework/JsonRecord.h"

// Returns one table shared by every record: a member pointer names a field without naming an
// object, so the accessors supply the object through this->*. For kind 15, Target reads row 15 and
// yields _descDailyStarRestaurant of the record it was called on. Index has already clamped the
// kind, so -1 lands on row 0 and 29 on row 28.
const std::array<UserDailyMissionData::KindMembers, DAILY_MISSION_COUNT>& UserDailyMissionData::Members() {
    using D = UserDailyMissionData;
    // Row order must match the DAILY_MISSION values, since the position is the only link between a
    // kind and its members; two swapped rows would still compile and mix up two missions. A row
    // left out also compiles: the later kinds shift by one and the last row holds null member
    // pointers, which must not be dereferenced. Built once, on the first call.
    static const std::array<KindMembers, DAILY_MISSION_COUNT> members{{
        {&D::_dailyCoin, &D::_descDailyCoin, &D::_currentDailyCoin},
        {&D::_dailyContinueWin, &D::_descDailyContinueWin, &D::_currentDailyContinueWin},
        {&D::_dailyTimeAttack, &D::_descDailyTimeAttack, &D::_currentDailyTimeAttack},
        {&D::_dailyWinsInARow, &D::_descDailyWinsInARow, &D::_currentDailyWinsInARow},
        {&D::_dailyGetStar, &D::_descDailyGetStar, &D::_currentDailyGetStar},
        {&D::_dailyComboRun, &D::_descDailyComboRun, &D::_currentDailyComboRun},
        {&D::_dailyAds, &D::_descDailyAds, &D::_currentDailyAds},
        {&D::_dailyGamePlay, &D::_descDailyGamePlay, &D::_currentDailyGamePlay},
        {&D::_dailyMenuOpen, &D::_descDailyMenuOpen, &D::_currentDailyMenuOpen},
        {&D::_dailyMenuShare, &D::_descDailyMenuShare, &D::_currentDailyMenuShare},
        {&D::_dailyTowerShare, &D::_descDailyTowerShare, &D::_currentDailyTowerShare},
        {&D::_dailyStatShare, &D::_descDailyStatShare, &D::_currentDailyStatShare},
        {&D::_dailyShuffleUse, &D::_descDailyShuffleUse, &D::_currentDailyShuffleUse},
        {&D::_dailyHintUse, &D::_descDailyHintUse, &D::_currentDailyHintUse},
        {&D::_dailyUndoUse, &D::_descDailyUndoUse, &D::_currentDailyUndoUse},
        {&D::_dailyGetStarRestaurant, &D::_descDailyStarRestaurant, &D::_currentDailyStarRestaurant},
        {&D::_dailyPlay3Card, &D::_descDailyPlay3Card, &D::_currentDailyPlay3Card},
        {&D::_dailyPlay1Card, &D::_descDailyPlay1Card, &D::_currentDailyPlay1Card},
        {&D::_dailyChangeCardDeck, &D::_descDailyChangeCardDeck, &D::_currentDailyChangeCardDeck},
        {&D::_dailyTouchGuest, &D::_descDailyTouchGuest, &D::_currentDailyTouchGuest},
        {&D::_dailyVisitShop, &D::_descDailyVisitShop, &D::_currentDailyVisitShop},
        {&D::_dailyVisitMoreGame, &D::_descDailyVisitMoreGame, &D::_currentDailyVisitMoreGame},
        {&D::_dailyVisitFanpage, &D::_descDailyVisitFanpage, &D::_currentDailyVisitFanpage},
        {&D::_dailySaveData, &D::_descDailySaveData, &D::_currentDailySaveData},
        {&D::_dailyTableChange, &D::_descDailyTableChange, &D::_currentDailyTableChange},
        {&D::_dailyOneGameStar, &D::_descDailyOneGameStar, &D::_currentDailyOneGameStar},
        {&D::_dailyNoRetryWin, &D::_descDailyNoRetryWin, &D::_currentDailyNoRetryWin},
        {&D::_dailyTouchBear, &D::_descDailyTouchBear, &D::_currentDailyTouchBear},
        {&D::_dailyMagicUse, &D::_descDailyMagicUse, &D::_currentDailyMagicUse},
    }};
    // The reference stays valid after the call because the table is static.
    return members;
}

// clang-format off
VT_JSON_MEMBERS(UserDailyMissionData,
    _dailyMissionTime,
    _dailyCoin, _dailyContinueWin, _dailyTimeAttack, _dailyWinsInARow, _dailyGetStar, _dailyComboRun, _dailyAds, _dailyGamePlay, _dailyMenuOpen, _dailyMenuShare, _dailyTowerShare, _dailyStatShare, _dailyShuffleUse, _dailyHintUse, _dailyUndoUse, _dailyGetStarRestaurant, _dailyPlay3Card, _dailyPlay1Card, _dailyChangeCardDeck, _dailyTouchGuest, _dailyVisitShop, _dailyVisitMoreGame, _dailyVisitFanpage, _dailySaveData, _dailyTableChange, _dailyOneGameStar, _dailyNoRetryWin, _dailyTouchBear, _dailyMagicUse,
    _descDailyCoin, _descDailyContinueWin, _descDailyTimeAttack, _descDailyWinsInARow, _descDailyGetStar, _descDailyComboRun, _descDailyAds, _descDailyGamePlay, _descDailyMenuOpen, _descDailyMenuShare, _descDailyTowerShare, _descDailyStatShare, _descDailyShuffleUse, _descDailyHintUse, _descDailyUndoUse, _descDailyStarRestaurant, _descDailyPlay3Card, _descDailyPlay1Card, _descDailyChangeCardDeck, _descDailyTouchGuest, _descDailyVisitShop, _descDailyVisitMoreGame, _descDailyVisitFanpage, _descDailySaveData, _descDailyTableChange, _descDailyOneGameStar, _descDailyNoRetryWin, _descDailyTouchBear, _descDailyMagicUse,
    _currentDailyCoin, _currentDailyContinueWin, _currentDailyTimeAttack, _currentDailyWinsInARow, _currentDailyGetStar, _currentDailyComboRun, _currentDailyAds, _currentDailyGamePlay, _currentDailyMenuOpen, _currentDailyMenuShare, _currentDailyTowerShare, _currentDailyStatShare, _currentDailyShuffleUse, _currentDailyHintUse, _currentDailyUndoUse, _currentDailyStarRestaurant, _currentDailyPlay3Card, _currentDailyPlay1Card, _currentDailyChangeCardDeck, _currentDailyTouchGuest, _currentDailyVisitShop, _currentDailyVisitMoreGame, _currentDailyVisitFanpage, _currentDailySaveData, _currentDailyTableChange, _currentDailyOneGameStar, _currentDailyNoRetryWin, _currentDailyTouchBear, _currentDailyMagicUse,
    _dailyMissionWinningStreakPoint, _isGetRewardDailyMission, _dailyMissionLevel);
// clang-format on
