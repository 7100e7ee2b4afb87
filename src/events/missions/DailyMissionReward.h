#pragma once
#include <optional>

#include "data/remote/CRecieveItem.h"

// The daily missions' one reward: each of the four items "DailyMissionReward" times and "DailyMissionStar" stars
// (the remote values; 5 and 5 until read).
CRecieveItem DailyMissionRewardBundle();

// Pays today's reward when it can be claimed: the bundle's counts above 0 are granted and the reward is marked
// taken, in one save, so no kill leaves one without the other. Nullopt, paying nothing, when fewer than three
// missions are done or the reward was taken.
std::optional<CRecieveItem> PayDailyMissionReward();

// BotUI's four item counters, after a grant.
void RefreshBottomBarItems();
