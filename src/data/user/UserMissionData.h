#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "data/tables/DataRecords.h"    // MainMissionData
#include "data/tables/ExportRecords.h"  // ExportMainMission
#include "framework/core/OrderedMap.h"
#include "framework/serial/JsonHelper.h"

// One main-mission category: its progress and its ladder of steps.
struct CMainMissionData {
    VT_JSON_RECORD(CMainMissionData);

    int category = 0;
    int count = 0;  // progress
    std::vector<MainMissionData> missionData;

    // A category at progress 0 with one step per table row, in table order; steps already reached are complete.
    void SetMissionData(int category, const std::vector<ExportMainMission>& rows);
    // Add to or set the progress; every step it reaches becomes complete and stays so.
    void UpdateCount(int n);
    void UpdateTotalCount(int n);
    // Progress 0; completion marks stay.
    void InitCount();
    // Marks the step at position `id` rewarded and answers the stars of the table row at the same position of the
    // category; 0 (and nothing marked) for a position the category lacks, a step already rewarded or not reached.
    int GetReward(int id);
    // Steps reached and not yet rewarded.
    int CheckCanRewardCount() const;
    int GetMissionCount() const { return static_cast<int>(missionData.size()); }

private:
    void MarkComplete();
};

// The main missions. Saved under "U5".
struct UserMainMissionData {
    VT_JSON_RECORD(UserMainMissionData);

    std::optional<OrderedMap<int, CMainMissionData>> missionData = OrderedMap<int, CMainMissionData>{};  // by category
    int64_t _appRunningDayTime = 0;  // local ticks of the last counted play day
    float _appRunningTime = 0;       // seconds played, summed

    // Main-mission categories the game counts itself.
    static constexpr int kPlayMinutesCategory = 7;

    // Brings the saved categories in line with the mission table: missing categories are added at progress 0,
    // categories the table no longer has are dropped. Steps added to a saved category later are not merged in.
    void SyncMainMission();
    // The per-category operations; false, 0 or nothing for a category the record does not hold.
    bool UpdateCount(int category, int count);
    bool UpdateTotalCount(int category, int count);
    bool InitCount(int category);
    int GetCurrentCount(int category) const;
    int GetReward(int category, int id);
    // Steps over all categories that are reached and not rewarded.
    int CheckCanReward() const;
    // The step to show: the first not rewarded, else the last; null for an unknown category or one without steps.
    const MainMissionData* GetCurrentAppearData(int category) const;
    // Steps of the category; 0 when unknown.
    int GetMissionCount(int category) const;
    // Adds the engine time since the last call (or since AppManager started) to the play time and sets the
    // minutes-played category to its whole minutes.
    void SetAppRunningTime();
    void SetAppRunningDayTime(int64_t tick) { _appRunningDayTime = tick; }

    const CMainMissionData* Category(int category) const;
    CMainMissionData* Category(int category);
};
