#include "events/EventsRoom.h"

#include <memory>

#include "engine/objects/Template.h"
#include "events/EventRewardOpener.h"
#include "events/attendance/UIAttendanceItem.h"
#include "events/attendance/UIPopupAttendance.h"
#include "events/seasonal/UIPopupRewardCard.h"
#include "events/seasonal/UIPopupRewardItem.h"
#include "events/weekend/UIPopupWeekendEvent.h"

void RegisterEventsRoom() {
    engine::ComponentRegistry::Register<UIPopupAttendance>("UIPopupAttendance");
    engine::ComponentRegistry::Register<UIAttendanceItem>("UIAttendanceItem");
    engine::ComponentRegistry::Register<UIPopupRewardItem>("UIPopupRewardItem");
    engine::ComponentRegistry::Register<UIPopupRewardCard>("UIPopupRewardCard");
    engine::ComponentRegistry::Register<UIPopupWeekendEvent>("UIPopupWeekendEvent");
    PopupOpeners::SetMissions(std::make_shared<EventRewardOpener>());
}
