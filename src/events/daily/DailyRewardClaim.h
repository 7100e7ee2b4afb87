#pragma once
#include "data/tables/DataRecords.h"
#include "engine/timing/Clock.h"

class AppManager;

// What a picked daily card gave, for the fly-ins that follow.
struct DailyClaim {
    int coins = 0;        // the daily coin amount, for a COIN card
    int preBlueStar = 0;  // the blue-star total before the grant
    int blueStars = 0;    // blue stars added
};

// Grants the picked card and moves the next reward to the next local midnight, both in one save of the user info,
// so that a quit after the pick keeps the reward and the day's mark together.
DailyClaim ClaimDailyReward(AppManager& app, const DailyPresentInfo& reward);

// The next local midnight after `now`: the time the next daily reward may be taken.
engine::Ticks NextDailyRewardTime(engine::Ticks now);
