#include "data/user/UserDailyMissionData.h"

#include <algorithm>
#include <vector>

#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/user/UserRecordSupport.h"
#include "engine/system/Random.h"
#include "framework/serial/JsonRecord.h"

namespace {

using user_records::SaturatingAdd;

constexpr int kFirstPoolEnd = static_cast<int>(DAILY_MISSION::SHOW_ADS);  // ids 0 .. 5
// Share and link missions are only offered to players early in the tower.
constexpr int kEarlyStoreMaxId = 2;

int HighestUnlockedStoreId() {
    DataManager* data = user_records::RunningData();
    return data ? data->GetCookStoreUnlockMaxID() : 0;
}

// Takes one id at a uniformly drawn position out of the pool.
DAILY_MISSION DrawFrom(std::vector<DAILY_MISSION>& pool) {
    const int at = engine::Random::Range(0, static_cast<int>(pool.size()));
    const DAILY_MISSION kind = pool[static_cast<size_t>(at)];
    pool.erase(pool.begin() + at);
    return kind;
}

}  // namespace

bool UserDailyMissionData::InitDailyMission() {
    const engine::Ticks now = user_records::Now();
    const engine::Ticks next = user_records::NextLocalMidnight(now);
    if (_dailyMissionTime != 0 && _dailyMissionTime >= now) {
        // A change time beyond the next midnight was stored by a clock that ran ahead and was set back: left as it
        // is, it would freeze the day's missions until then.
        if (_dailyMissionTime > next) {
            _dailyMissionTime = next;
            user_records::SaveUserInfo();
        }
        return false;
    }
    _dailyMissionTime = next;
    NewMission();
    return true;
}

void UserDailyMissionData::RollOverDay() {
    if (_dailyMissionTime == 0 || _dailyMissionTime >= user_records::Now()) return;
    // Progress made after midnight, before anything ran the new-day check, belongs to the new day: counted into
    // the old one, the draw would wipe it. The lobby still greets the new day.
    if (InitDailyMission()) _newDayUnseen = true;
}

bool UserDailyMissionData::TakeNewDayUnseen() {
    const bool unseen = _newDayUnseen;
    _newDayUnseen = false;
    return unseen;
}

bool UserDailyMissionData::IsSecondPoolKind(DAILY_MISSION kind) {
    AppManager* app = AppManager::Existing();
    const UserOptionData* option = app ? app->UserOption() : nullptr;
    const bool paid = option && option->hasNoAdsItem;
    const bool autoSync = option && option->autoSync;
    switch (kind) {
        case DAILY_MISSION::SHOW_ADS:
            return !paid && user_records::TowerHasNextRestaurant();
        case DAILY_MISSION::MENUOPEN:
        case DAILY_MISSION::MENUSHARE:
            return false;
        case DAILY_MISSION::TOWERSHARE:
        case DAILY_MISSION::STATSHARE:
        case DAILY_MISSION::VISIT_MOREGAME:
        case DAILY_MISSION::VISIT_FANPAGE:
            return HighestUnlockedStoreId() <= kEarlyStoreMaxId;
        case DAILY_MISSION::GETSTAR_RESTAURANT:
            return HighestUnlockedStoreId() > kEarlyStoreMaxId;
        case DAILY_MISSION::SAVE_DATA:
            return !autoSync;
        default:
            return static_cast<int>(kind) >= kFirstPoolEnd && static_cast<int>(kind) < DAILY_MISSION_COUNT;
    }
}

void UserDailyMissionData::NewMission() {
    // A player without any unlocked restaurant (an empty store table) plays at level 0: a level below 0 has no
    // targets in the table.
    _dailyMissionLevel = std::clamp(HighestUnlockedStoreId() - 1, 0, kMaxLevel);
    SetLevelData();

    InitDailyMissionValue();
    _dailyMissionWinningStreakPoint = 0;
    _isGetRewardDailyMission = false;

    std::vector<DAILY_MISSION> first;
    for (int id = 0; id < kFirstPoolEnd; ++id) first.push_back(static_cast<DAILY_MISSION>(id));
    std::vector<DAILY_MISSION> second;
    for (int id = kFirstPoolEnd; id < DAILY_MISSION_COUNT; ++id) {
        if (IsSecondPoolKind(static_cast<DAILY_MISSION>(id))) second.push_back(static_cast<DAILY_MISSION>(id));
    }
    Active(DrawFrom(first)) = true;
    Active(DrawFrom(first)) = true;
    // GAMEPLAY and the item missions are always admitted, so the second pool is never empty.
    if (!second.empty()) Active(DrawFrom(second)) = true;

    user_records::SaveUserInfo();
}

void UserDailyMissionData::SetLevelData() {
    if (const DataManager* data = user_records::RunningData()) {
        for (const ExportDailyMission& row : data->exportDailyMission) {
            if (row.id < 0 || row.id >= DAILY_MISSION_COUNT) continue;
            if (_dailyMissionLevel < 0 || static_cast<size_t>(_dailyMissionLevel) >= row.level.size()) continue;
            Target(static_cast<DAILY_MISSION>(row.id)) = row.level[static_cast<size_t>(_dailyMissionLevel)];
        }
    }
    user_records::SaveUserInfo();
}

void UserDailyMissionData::InitDailyMissionValue() {
    for (int id = 0; id < DAILY_MISSION_COUNT; ++id) {
        Active(static_cast<DAILY_MISSION>(id)) = false;
        Progress(static_cast<DAILY_MISSION>(id)) = 0;
    }
}

namespace {

// Stores the new progress; true when it grew.
bool Set(int& progress, int next) {
    const bool grew = next > progress;
    progress = next;
    return grew;
}

// The common rule: a positive value moves an active mission towards its target.
bool Feed(UserDailyMissionData& mission, DAILY_MISSION kind, int64_t value) {
    if (value <= 0 || !mission.Active(kind)) return false;
    int& progress = mission.Progress(kind);
    return Set(progress, std::min(SaturatingAdd(progress, value), mission.Target(kind)));
}

}  // namespace

bool UserDailyMissionData::UpdateDailyMission(int coin, int star, int combo, float time, int continueWin,
                                              int winsInARow) {
    RollOverDay();
    if (_isGetRewardDailyMission) return false;
    bool advanced = false;
    advanced |= Feed(*this, DAILY_MISSION::GET_COIN, coin);
    advanced |= Feed(*this, DAILY_MISSION::GET_STAR, star);
    advanced |= Feed(*this, DAILY_MISSION::COMBO_RUN, combo);
    advanced |= Feed(*this, DAILY_MISSION::CONTINUE_WIN, continueWin);
    // A win counts for the time attack when it took no longer than the target's seconds.
    if (_dailyTimeAttack && time > 0 && time <= static_cast<float>(_descDailyTimeAttack)) {
        advanced |= Set(_currentDailyTimeAttack, std::min(_currentDailyTimeAttack + 1, kTimeAttackWins));
    }
    // The mission follows the best streak of the day, not the number of calls.
    if (_dailyWinsInARow && winsInARow > 0) {
        advanced |=
            Set(_currentDailyWinsInARow,
                std::min(std::max(_currentDailyWinsInARow, _dailyMissionWinningStreakPoint), _descDailyWinsInARow));
    }
    return advanced;
}

bool UserDailyMissionData::UpdateDailyMission2(int ads, int gamePlay, int menuOpen, int menuShare, int towerShare,
                                               int statShare, int shuffleUse, int hintUse, int undoUse, int magicUse) {
    RollOverDay();
    if (_isGetRewardDailyMission) return false;
    bool advanced = false;
    advanced |= Feed(*this, DAILY_MISSION::SHOW_ADS, ads);
    advanced |= Feed(*this, DAILY_MISSION::GAMEPLAY, gamePlay);
    advanced |= Feed(*this, DAILY_MISSION::MENUOPEN, menuOpen);
    advanced |= Feed(*this, DAILY_MISSION::MENUSHARE, menuShare);
    advanced |= Feed(*this, DAILY_MISSION::TOWERSHARE, towerShare);
    advanced |= Feed(*this, DAILY_MISSION::STATSHARE, statShare);
    advanced |= Feed(*this, DAILY_MISSION::SHUFFLE_USE, shuffleUse);
    advanced |= Feed(*this, DAILY_MISSION::HINT_USE, hintUse);
    advanced |= Feed(*this, DAILY_MISSION::UNDO_USE, undoUse);
    advanced |= Feed(*this, DAILY_MISSION::MAGIC_USE, magicUse);
    return advanced;
}

bool UserDailyMissionData::UpdateDailyMission3(int getStarRestaurant, int play3Card, int play1Card, int changeCardDeck,
                                               int touchGuest, int visitShop, int visitMoreGame, int visitFanPage,
                                               int saveData) {
    RollOverDay();
    if (_isGetRewardDailyMission) return false;
    bool advanced = false;
    advanced |= Feed(*this, DAILY_MISSION::GETSTAR_RESTAURANT, getStarRestaurant);
    advanced |= Feed(*this, DAILY_MISSION::PLAY_3CARD, play3Card);
    advanced |= Feed(*this, DAILY_MISSION::PLAY_1CARD, play1Card);
    advanced |= Feed(*this, DAILY_MISSION::CHANGE_CARDDECK, changeCardDeck);
    advanced |= Feed(*this, DAILY_MISSION::TOUCH_GUEST, touchGuest);
    advanced |= Feed(*this, DAILY_MISSION::VISIT_SHOP, visitShop);
    advanced |= Feed(*this, DAILY_MISSION::VISIT_MOREGAME, visitMoreGame);
    advanced |= Feed(*this, DAILY_MISSION::VISIT_FANPAGE, visitFanPage);
    advanced |= Feed(*this, DAILY_MISSION::SAVE_DATA, saveData);
    return advanced;
}

bool UserDailyMissionData::UpdateDailyMission4(int tableChange, int oneGameStar, int noRetryWin, int touchBear) {
    RollOverDay();
    if (_isGetRewardDailyMission) return false;
    bool advanced = false;
    advanced |= Feed(*this, DAILY_MISSION::TABLE_CHANGE, tableChange);
    // The stars of one game count only when that one game reached the target.
    if (oneGameStar >= _descDailyOneGameStar) advanced |= Feed(*this, DAILY_MISSION::ONE_GAME_STAR, oneGameStar);
    advanced |= Feed(*this, DAILY_MISSION::NO_RETRY_WIN, noRetryWin);
    advanced |= Feed(*this, DAILY_MISSION::TOUCH_BEAR, touchBear);
    return advanced;
}

void UserDailyMissionData::SetDailyWiningStreakPoint(int value) {
    RollOverDay();
    _dailyMissionWinningStreakPoint = value;
    if (_currentDailyWinsInARow < _descDailyWinsInARow) _currentDailyWinsInARow = value;
}

bool UserDailyMissionData::IsComplete(DAILY_MISSION kind) const {
    if (kind == DAILY_MISSION::TIMEATTACK) return _currentDailyTimeAttack >= kTimeAttackWins;
    return Progress(kind) >= Target(kind);
}

bool UserDailyMissionData::CanRewardDailyMission() const {
    if (_isGetRewardDailyMission) return false;
    int complete = 0;
    for (int id = 0; id < DAILY_MISSION_COUNT; ++id) {
        const auto kind = static_cast<DAILY_MISSION>(id);
        if (Active(kind) && IsComplete(kind)) ++complete;
    }
    return complete >= 3;
}

#define VT_DAILY_ONE(flag, stem) +1
static_assert(0 VT_DAILY_MISSION_STEMS(VT_DAILY_ONE) == DAILY_MISSION_COUNT, "one stem per daily mission kind");
#undef VT_DAILY_ONE

const std::array<UserDailyMissionData::KindMembers, DAILY_MISSION_COUNT>& UserDailyMissionData::Members() {
    using D = UserDailyMissionData;
#define VT_DAILY_KIND(flag, stem) {&D::_daily##flag, &D::_descDaily##stem, &D::_currentDaily##stem},
    static const std::array<KindMembers, DAILY_MISSION_COUNT> members{{VT_DAILY_MISSION_STEMS(VT_DAILY_KIND)}};
#undef VT_DAILY_KIND
    return members;
}

// The stored order: the change time, the 29 flags, the 29 targets, the 29 progresses, then the day's state.
#define VT_DAILY_FLAG_FIELD(flag, stem) VT_MEMBER(_daily##flag),
#define VT_DAILY_TARGET_FIELD(flag, stem) VT_MEMBER(_descDaily##stem),
#define VT_DAILY_PROGRESS_FIELD(flag, stem) VT_MEMBER(_currentDaily##stem),
VT_JSON_FIELDS(UserDailyMissionData, VT_MEMBER(_dailyMissionTime),
               VT_DAILY_MISSION_STEMS(VT_DAILY_FLAG_FIELD) VT_DAILY_MISSION_STEMS(VT_DAILY_TARGET_FIELD)
                   VT_DAILY_MISSION_STEMS(VT_DAILY_PROGRESS_FIELD) VT_MEMBER(_dailyMissionWinningStreakPoint),
               VT_MEMBER(_isGetRewardDailyMission), VT_MEMBER(_dailyMissionLevel));
#undef VT_DAILY_FLAG_FIELD
#undef VT_DAILY_TARGET_FIELD
#undef VT_DAILY_PROGRESS_FIELD
