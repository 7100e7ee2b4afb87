/*
 * Sets up the events room in one call: it registers the room's popup and cell components under
 * their names, installs the mission opener and then runs the lucky room's registration. The
 * openers push popups by tag, while the components here are registered by class name, so a new
 * popup needs its own entry in this list.
 */
#include "events/EventsRoom.h"

#include <memory>

#include "engine/objects/Template.h"
#include "events/attendance/UIAttendanceItem.h"
#include "events/attendance/UIPopupAttendance.h"
#include "events/bear/UIPopupAdsbear.h"
#include "events/bear/UIPopupBearBonus.h"
#include "events/bear/UIPopupBonusItem.h"
#include "events/daily/UIPopupDailyReward.h"
#include "events/gifts/UIPopupPushMessage.h"
#include "events/lucky/LuckyRoom.h"
#include "events/missions/MissionItem.h"
#include "events/missions/MissionOpener.h"
#include "events/missions/UIPopupMission.h"
#include "events/seasonal/UIPopupRewardCard.h"
#include "events/seasonal/UIPopupRewardItem.h"
#include "events/seasonal/UiPopupReward.h"
#include "events/weekend/UIPopupWeekendEvent.h"
#include "events/welcome/UIPopupEvent.h"
#include "events/welcome/UIPopupThankyouUpdate.h"
#include "events/welcome/UIPopupWelcome.h"
#include "match/PopupOpeners.h"

void RegisterEventsRoom() {
    // The string is the key and the template argument the class. They are independent, so renaming
    // a class does not change the key it is registered under.
    engine::ComponentRegistry::Register<UIPopupPushMessage>("UIPopupPushMessage");
    engine::ComponentRegistry::Register<UIPopupMission>("UIPopupMission");
    engine::ComponentRegistry::Register<MissionItem>("MissionItem");
    engine::ComponentRegistry::Register<UIPopupAttendance>("UIPopupAttendance");
    engine::ComponentRegistry::Register<UIAttendanceItem>("UIAttendanceItem");
    engine::ComponentRegistry::Register<UIPopupRewardItem>("UIPopupRewardItem");
    engine::ComponentRegistry::Register<UIPopupRewardCard>("UIPopupRewardCard");
    engine::ComponentRegistry::Register<UiPopupReward>("UiPopupReward");
    engine::ComponentRegistry::Register<UIPopupWeekendEvent>("UIPopupWeekendEvent");
    engine::ComponentRegistry::Register<UIPopupDailyReward>("UIPopupDailyReward");
    engine::ComponentRegistry::Register<UIPopupAdsbear>("UIPopupAdsbear");
    engine::ComponentRegistry::Register<UIPopupBearBonus>("UIPopupBearBonus");
    engine::ComponentRegistry::Register<UIPopupBonusItem>("UIPopupBonusItem");
    engine::ComponentRegistry::Register<UIPopupWelcome>("UIPopupWelcome");
    engine::ComponentRegistry::Register<UIPopupThankyouUpdate>("UIPopupThankyouUpdate");
    engine::ComponentRegistry::Register<UIPopupEvent>("UIPopupEvent");
    // One MissionOpener serves the whole family: it inherits the weekend, attendance and seasonal
    // methods of EventRewardOpener, and the attendance board reaches its OpenGift through
    // PopupOpeners::Missions().
    PopupOpeners::SetMissions(std::make_shared<MissionOpener>());
    RegisterLuckyRoom();
}
