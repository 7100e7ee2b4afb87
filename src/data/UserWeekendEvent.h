#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "data/UserEnums.h"
#include "framework/JsonHelper.h"
#include "framework/OrderedMap.h"

// One weekend's event: its window, the gold cards found per prize row and the new-card grid. Members are
// stored under their own names.
struct WeekendEventData {
    VT_JSON_RECORD(WeekendEventData);

    int64_t startTicks = 0;  // local ticks: Friday 00:00
    int64_t endTicks = 0;    // local ticks: Monday 00:00
    // Gold-card number to count collected, one per prize row.
    OrderedMap<int, int> combination1;
    OrderedMap<int, int> combination2;
    OrderedMap<int, int> combination3;
    OrderedMap<int, int> combination4;
    bool getReward1 = false;
    bool getReward2 = false;
    bool getReward3 = false;
    bool getReward4 = false;
    int addedK = 0;  // extra appearance chance in percent
    // 4 rows (prize rows) of 5 cells once built; absent or empty until first used.
    std::optional<std::vector<std::vector<IS_NEW_GET_GOLDCARD>>> isNewGetCardList =
        std::vector<std::vector<IS_NEW_GET_GOLDCARD>>{};
};

// The weekend event's two slots, used alternately. Saved under "U9".
struct UserWeekendEvent {
    VT_JSON_RECORD(UserWeekendEvent);

    std::optional<WeekendEventData> firstData = WeekendEventData{};
    std::optional<WeekendEventData> secondData = WeekendEventData{};
    int currentDataIndex = 0;  // 0 first slot, 1 second
    bool isInit = false;       // the one-time clean-up of old grids is done
};
