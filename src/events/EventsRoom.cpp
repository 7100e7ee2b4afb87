#include "events/EventsRoom.h"

#include "engine/objects/Template.h"
#include "events/daily/UIPopupDailyReward.h"

void RegisterEventsRoom() {
    engine::ComponentRegistry::Register<UIPopupDailyReward>("UIPopupDailyReward");
}
