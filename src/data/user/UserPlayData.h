#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "framework/serial/JsonHelper.h"

// Matches played on one local day of the statistics graph.
struct PlayCountGraph {
    VT_JSON_RECORD(PlayCountGraph);

    int64_t _dateTime = 0;  // local ticks of the day's midnight
    int count = 0;
};

// Statistics and progress counters. Saved under "U3". Times are in ticks.
struct UserPlayData {
    VT_JSON_RECORD(UserPlayData);

    int winningStreak = 0;
    int bestWinningStreak = 0;
    int totalGameCount = 0;
    int winGameCount = 0;
    int bestCoinCount = 0;
    int64_t totalGameTime = 0;
    int64_t bestWinTime = 0;  // 0 none
    int64_t avgWinTime = 0;   // a sum; divided by winGameCount when read
    int64_t dailyRewardTime = 0;
    std::optional<std::vector<PlayCountGraph>> playCountGraph;  // the last 7 local days, oldest first
    bool isReviewComplete = false;
    int64_t reviewOpenTime = 0;
    int tutorialIndex = 0;
    // The guided first match has handed out its starting items. Saved with them: a guided match begun again after
    // the app ended (tutorialIndex still 0) hands out none.
    bool tutorialItemsGiven = false;
    int total3CardGameCount = 0;
    int weekend_event_complete = 0;
    int winsinarowKeepCount = 0;
    // Indexes of the next preset deals. Records from before the presets lack them and keep 100, which is past
    // the presets: such players get no preset deals.
    int newbie_one = 100;
    int newbie_three = 100;

    // The next preset deal of each draw mode.
    void AddNewbie_One() { ++newbie_one; }
    void AddNewbie_Three() { ++newbie_three; }
};
