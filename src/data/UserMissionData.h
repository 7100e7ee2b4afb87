#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "data/DataRecords.h"  // MainMissionData
#include "framework/JsonHelper.h"
#include "framework/OrderedMap.h"

// One main-mission category: its progress and its ladder of steps.
struct CMainMissionData {
    VT_JSON_RECORD(CMainMissionData);

    int category = 0;
    int count = 0;  // progress
    std::vector<MainMissionData> missionData;
};

// The main missions. Saved under "U5".
struct UserMainMissionData {
    VT_JSON_RECORD(UserMainMissionData);

    std::optional<OrderedMap<int, CMainMissionData>> missionData = OrderedMap<int, CMainMissionData>{};  // by category
    int64_t _appRunningDayTime = 0;  // local ticks of the last counted play day
    float _appRunningTime = 0;       // seconds played, summed
};
