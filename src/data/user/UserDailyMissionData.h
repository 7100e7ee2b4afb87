#pragma once
#include <array>
#include <cstdint>

#include "data/user/UserEnums.h"
#include "framework/serial/JsonHelper.h"

// The 29 kinds' field stems in DAILY_MISSION order: the active flag's, then the target's and progress's.
#define VT_DAILY_MISSION_STEMS(X)        \
    X(Coin, Coin)                        \
    X(ContinueWin, ContinueWin)          \
    X(TimeAttack, TimeAttack)            \
    X(WinsInARow, WinsInARow)            \
    X(GetStar, GetStar)                  \
    X(ComboRun, ComboRun)                \
    X(Ads, Ads)                          \
    X(GamePlay, GamePlay)                \
    X(MenuOpen, MenuOpen)                \
    X(MenuShare, MenuShare)              \
    X(TowerShare, TowerShare)            \
    X(StatShare, StatShare)              \
    X(ShuffleUse, ShuffleUse)            \
    X(HintUse, HintUse)                  \
    X(UndoUse, UndoUse)                  \
    X(GetStarRestaurant, StarRestaurant) \
    X(Play3Card, Play3Card)              \
    X(Play1Card, Play1Card)              \
    X(ChangeCardDeck, ChangeCardDeck)    \
    X(TouchGuest, TouchGuest)            \
    X(VisitShop, VisitShop)              \
    X(VisitMoreGame, VisitMoreGame)      \
    X(VisitFanpage, VisitFanpage)        \
    X(SaveData, SaveData)                \
    X(TableChange, TableChange)          \
    X(OneGameStar, OneGameStar)          \
    X(NoRetryWin, NoRetryWin)            \
    X(TouchBear, TouchBear)              \
    X(MagicUse, MagicUse)

// The day's missions. Saved under "U6", every member under its own name. For each of the 29 kinds (in
// DAILY_MISSION order) an active flag, a target and a progress; the stored text lists the 29 flags, then the 29
// targets, then the 29 progresses. Kind 15 names its target and progress "StarRestaurant".
struct UserDailyMissionData {
    VT_JSON_RECORD(UserDailyMissionData);

    int64_t _dailyMissionTime = 0;  // local ticks of the next mission change
    // The three members of each kind, generated from the stems so the lists cannot drift apart.
#define VT_DAILY_FLAG(flag, stem) bool _daily##flag = false;
#define VT_DAILY_TARGET(flag, stem) int _descDaily##stem = 0;
#define VT_DAILY_PROGRESS(flag, stem) int _currentDaily##stem = 0;
    VT_DAILY_MISSION_STEMS(VT_DAILY_FLAG)
    VT_DAILY_MISSION_STEMS(VT_DAILY_TARGET)
    VT_DAILY_MISSION_STEMS(VT_DAILY_PROGRESS)
#undef VT_DAILY_FLAG
#undef VT_DAILY_TARGET
#undef VT_DAILY_PROGRESS
    int _dailyMissionWinningStreakPoint = 0;
    bool _isGetRewardDailyMission = false;
    int _dailyMissionLevel = 0;
    bool _newDayUnseen = false;  // not stored

    // ---- The day's draw ----
    // When the stored change time has passed (or none is stored): the next change becomes the next local midnight,
    // the day's missions are drawn (NewMission) and the answer is true. Otherwise false.
    bool InitDailyMission();
    // Draws the day's missions from engine::Random: two different kinds of the first pool (GET_COIN to COMBO_RUN)
    // and one of the second pool (the kinds the player's state admits), at a level set by the highest unlocked
    // restaurant; clears all progress and the reward flag. Saves.
    void NewMission();
    // Every target from the daily-mission table at the current level. Saves.
    void SetLevelData();
    // Draws the new day when its midnight has passed (progress then counts to the day it was made on); marks it
    // as a day the lobby has not shown yet.
    void RollOverDay();
    // Whether a progress call drew a new day since the last ask; asking clears it.
    bool TakeNewDayUnseen();
    // Clears the active flags and the progress values.
    void InitDailyMissionValue();
    // Whether `kind` may be drawn as the third mission, for the player's state as it stands.
    static bool IsSecondPoolKind(DAILY_MISSION kind);

    // ---- Progress (none of them saves) ----
    // Each answers true when the progress of at least one active mission grew; false without any change once the
    // day's reward was taken.
    bool UpdateDailyMission(int coin, int star, int combo, float time, int continueWin, int winsInARow);
    bool UpdateDailyMission2(int ads, int gamePlay, int menuOpen, int menuShare, int towerShare, int statShare,
                             int shuffleUse, int hintUse, int undoUse, int magicUse);
    bool UpdateDailyMission3(int getStarRestaurant, int play3Card, int play1Card, int changeCardDeck, int touchGuest,
                             int visitShop, int visitMoreGame, int visitFanPage, int saveData);
    bool UpdateDailyMission4(int tableChange, int oneGameStar, int noRetryWin, int touchBear);
    // The player's current streak; an incomplete wins-in-a-row mission follows it (a broken streak resets it).
    void SetDailyWiningStreakPoint(int value);
    // At least three active missions complete and the reward not yet taken.
    bool CanRewardDailyMission() const;
    // Whether one mission counts as complete (the time attack at three qualifying wins).
    bool IsComplete(DAILY_MISSION kind) const;

    // ---- Plain setters ----
    void SetDailyMissionLevel(int level) {
        _dailyMissionLevel = level > kMaxLevel ? kMaxLevel : level;
    }
    void SetGetRewardDailyMission(bool value) {
        _isGetRewardDailyMission = value;
    }
    void SetDailyMissionTime(int64_t ticks) {
        _dailyMissionTime = ticks;
    }
#define VT_DAILY_SETTERS(flag, stem)        \
    void SetDaily##flag(bool value) {       \
        _daily##flag = value;               \
    }                                       \
    void SetDescDaily##stem(int value) {    \
        _descDaily##stem = value;           \
    }                                       \
    void SetCurrentDaily##stem(int value) { \
        _currentDaily##stem = value;        \
    }
    VT_DAILY_MISSION_STEMS(VT_DAILY_SETTERS)
#undef VT_DAILY_SETTERS

    static constexpr int kMaxLevel = 3;
    // Wins of the time attack that complete it.
    static constexpr int kTimeAttackWins = 3;

    // The three members of one kind, for code that works by kind.
    bool& Active(DAILY_MISSION kind) {
        return this->*Members()[Index(kind)].active;
    }
    int& Target(DAILY_MISSION kind) {
        return this->*Members()[Index(kind)].target;
    }
    int& Progress(DAILY_MISSION kind) {
        return this->*Members()[Index(kind)].progress;
    }
    bool Active(DAILY_MISSION kind) const {
        return this->*Members()[Index(kind)].active;
    }
    int Target(DAILY_MISSION kind) const {
        return this->*Members()[Index(kind)].target;
    }
    int Progress(DAILY_MISSION kind) const {
        return this->*Members()[Index(kind)].progress;
    }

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
