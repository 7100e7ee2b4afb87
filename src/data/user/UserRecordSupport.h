#pragma once
#include <cstdint>

#include "data/app/AttributionEvents.h"
#include "engine/timing/Clock.h"

class AppManager;
class DataManager;
struct WeekendEventRate;

// What the user records' own operations read around them: the running managers (never created here, so a record
// works on its own in a test and a missing manager reads as "nothing known"), the tower view and the attribution
// service, the local clock's day boundaries and the remote values some day-bound counters compare with.
namespace user_records {

// Sends the attribution event of that value (AppServices::SendAttributionEvent).
void SendAttributionEvent(APPSFLYER_EVENT event);

DataManager* RunningData();
// Saves the user-info tree of the running AppManager; nothing without one.
void SaveUserInfo();

// AppManager::Now: local ticks.
engine::Ticks Now();
// The midnight that starts the day after the day of `local`.
engine::Ticks NextLocalMidnight(engine::Ticks local);
// 1 to 366.
int DayOfYear(engine::Ticks local);

// The weekend event's rule as the remote configuration delivered it, else the compiled-in rule.
const WeekendEventRate& WeekendRule();
// The remote "FreeBlueStarAdsCount" (5 until read).
int FreeBlueStarAdsCount();

// The tower view of the lobby (AppServices::Tower): whether a restaurant remains to be bought (false without a tower
// view), and the menu id of the current restaurant's current menu (-1 when there is none).
bool TowerHasNextRestaurant();
int TowerCurrentMenuId();

// a + b without wrapping past the int range (bad stored or passed values stay bounded).
int SaturatingAdd(int a, int64_t b);
engine::Ticks SaturatingAdd(engine::Ticks a, engine::Ticks b);

}  // namespace user_records
