/*
 * Keeps each mission category's progress and lets every step of its ladder pay once.
 * SyncMainMission lines the saved map up with the mission table and has to run first, because an
 * update for a category the map lacks is dropped. Progress calls then find their category through
 * Category() and pass on to CMainMissionData, which changes the count and marks the steps reached.
 * GetReward later marks a step as paid and reads its stars from the table. Play time takes the
 * same route, as a total of whole minutes.
 */
#include "data/user/UserMissionData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/app/AppManager.h"
#include "data/tables/DataManager.h"
#include "data/user/UserRecordSupport.h"
#include "engine/timing/Time.h"

void CMainMissionData::SetMissionData(int category_, const std::vector<ExportMainMission>& rows) {
    category = category_;
    missionData.clear();
    for (const ExportMainMission& row : rows) {
        MainMissionData step(category_, row.id, row.count);
        // Judged against the count already held: with 12, a step of 10 starts complete and one of
        // 20 does not.
        step.isComplete = count >= step.descCount;
        missionData.push_back(step);
    }
}

// Only ever sets the mark. With steps of 5 and 10, a count of 7 completes the first, and a later
// drop to 0 leaves it complete.
void CMainMissionData::MarkComplete() {
    for (MainMissionData& step : missionData) {
        if (count >= step.descCount) step.isComplete = true;
    }
}

void CMainMissionData::UpdateCount(int n) {
    count = user_records::SaturatingAdd(count, n);
    MarkComplete();
}

void CMainMissionData::UpdateTotalCount(int n) {
    count = n;
    MarkComplete();
}

// Rewarded marks stay too, so a step already paid does not pay again after the reset.
void CMainMissionData::InitCount() {
    count = 0;
}

int CMainMissionData::GetReward(int id) {
    if (id < 0 || id >= GetMissionCount()) return 0;
    // A reference, since isReward is written through it into the saved step.
    MainMissionData& step = missionData[static_cast<size_t>(id)];
    // A step pays once, and only when reached: a stored or passed id is outside input.
    const bool reached = step.descCount >= 1 && (step.isComplete || count >= step.descCount);
    if (step.isReward || !reached) return 0;
    step.isReward = true;
    DataManager* data = user_records::RunningData();
    const ExportMainMission* row = data ? data->GetDataToIdInCategory(category, id) : nullptr;
    return row ? row->reward : 0;
}

int CMainMissionData::CheckCanRewardCount() const {
    return static_cast<int>(std::count_if(missionData.begin(), missionData.end(), [&](const MainMissionData& step) {
        return count >= step.descCount && !step.isReward;
    }));
}

// The pointer leads into the saved map; do not hold it across SyncMainMission, which may replace
// that map.
const CMainMissionData* UserMainMissionData::Category(int category) const {
    return missionData ? missionData->get(category) : nullptr;
}

CMainMissionData* UserMainMissionData::Category(int category) {
    return missionData ? missionData->get(category) : nullptr;
}

// With 1, 2 and 9 saved and 1, 2 and 3 in the table, 3 is added, 9 is dropped, and 1 and 2 keep
// their progress.
void UserMainMissionData::SyncMainMission() {
    if (!missionData) missionData.emplace();
    const DataManager* data = user_records::RunningData();
    // Without the table nothing can be judged as dropped, so the saved categories stay as they
    // are.
    if (!data) return;
    const auto& table = data->exportMainMission;

    // Every category the table has and the record lacks is added, even when the record also holds categories the
    // table dropped (they would otherwise hide a new one from the count until the next start).
    for (const auto& [category, rows] : table) {
        if (missionData->contains(category)) continue;
        CMainMissionData added;
        added.SetMissionData(category, rows);
        missionData->try_emplace(category, std::move(added));
    }

    OrderedMap<int, CMainMissionData> kept;
    for (const auto& [category, mission] : *missionData) {
        if (table.count(category)) kept.try_emplace(category, mission);
    }
    // kept is a filtered copy, so equal sizes mean nothing was dropped and the map can stay in
    // place.
    if (kept.size() != missionData->size()) missionData = std::move(kept);
}

bool UserMainMissionData::UpdateCount(int category, int count) {
    CMainMissionData* mission = Category(category);
    if (!mission) return false;
    mission->UpdateCount(count);
    return true;
}

bool UserMainMissionData::UpdateTotalCount(int category, int count) {
    CMainMissionData* mission = Category(category);
    if (!mission) return false;
    mission->UpdateTotalCount(count);
    return true;
}

bool UserMainMissionData::InitCount(int category) {
    CMainMissionData* mission = Category(category);
    if (!mission) return false;
    mission->InitCount();
    return true;
}

int UserMainMissionData::GetCurrentCount(int category) const {
    const CMainMissionData* mission = Category(category);
    return mission ? mission->count : 0;
}

// The stars are only returned; adding them to the wallet is left to the caller.
int UserMainMissionData::GetReward(int category, int id) {
    CMainMissionData* mission = Category(category);
    return mission ? mission->GetReward(id) : 0;
}

int UserMainMissionData::CheckCanReward() const {
    if (!missionData) return 0;
    int total = 0;
    for (const auto& [category, mission] : *missionData) total += mission.CheckCanRewardCount();
    return total;
}

// A step that is reached but unpaid stays in front of the later ones until its reward is taken.
const MainMissionData* UserMainMissionData::GetCurrentAppearData(int category) const {
    const CMainMissionData* mission = Category(category);
    if (!mission || mission->missionData.empty()) return nullptr;
    for (const MainMissionData& step : mission->missionData) {
        if (!step.isReward) return &step;
    }
    return &mission->missionData.back();
}

int UserMainMissionData::GetMissionCount(int category) const {
    const CMainMissionData* mission = Category(category);
    return mission ? mission->GetMissionCount() : 0;
}

void UserMainMissionData::SetAppRunningTime() {
    AppManager* app = AppManager::Existing();
    if (!app) return;
    const auto now = static_cast<float>(engine::Time::realtimeSinceStartup());
    // The engine clock restarts with the process while the manager's mark may not have: never count backwards.
    const float elapsed = std::max(0.0f, now - app->AppRunningTime);
    // Moving the mark forward keeps the same stretch from being counted twice.
    app->AppRunningTime = now;
    _appRunningTime += elapsed;
    // A stored time out of range (or not a number) must not overflow the conversion.
    const double minutes = std::floor(static_cast<double>(_appRunningTime) / 60.0);
    // 135 seconds give 2 minutes, and the other 15 stay in the sum for the next call. Not-a-number
    // fails both comparisons and gives 0.
    const int whole = minutes >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                                 : (minutes > 0 ? static_cast<int>(minutes) : 0);
    UpdateTotalCount(kPlayMinutesCategory, whole);
}
