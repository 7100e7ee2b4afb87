#include "events/EventsRoom.h"

#include <memory>

#include "engine/objects/Template.h"
#include "events/bear/UIPopupBearBonus.h"
#include "events/bear/UIPopupBonusItem.h"
#include "events/daily/UIPopupDailyReward.h"
#include "events/gifts/UIPopupPushMessage.h"
#include "events/lucky/LuckyRoom.h"
#include "events/missions/MissionItem.h"
#include "events/missions/MissionOpener.h"
#include "events/missions/UIPopupMission.h"
#include "events/welcome/UIPopupEvent.h"
#include "events/welcome/UIPopupThankyouUpdate.h"
#include "events/welcome/UIPopupWelcome.h"
#include "match/PopupOpeners.h"

void RegisterEventsRoom() {
    engine::ComponentRegistry::Register<UIPopupPushMessage>("UIPopupPushMessage");
    engine::ComponentRegistry::Register<UIPopupMission>("UIPopupMission");
    engine::ComponentRegistry::Register<MissionItem>("MissionItem");
    engine::ComponentRegistry::Register<UIPopupDailyReward>("UIPopupDailyReward");
    engine::ComponentRegistry::Register<UIPopupBearBonus>("UIPopupBearBonus");
    engine::ComponentRegistry::Register<UIPopupBonusItem>("UIPopupBonusItem");
    engine::ComponentRegistry::Register<UIPopupWelcome>("UIPopupWelcome");
    engine::ComponentRegistry::Register<UIPopupThankyouUpdate>("UIPopupThankyouUpdate");
    engine::ComponentRegistry::Register<UIPopupEvent>("UIPopupEvent");
    PopupOpeners::SetMissions(std::make_shared<MissionOpener>());
    RegisterLuckyRoom();
}
