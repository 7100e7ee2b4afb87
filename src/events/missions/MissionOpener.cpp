/*
 * Opens the mission and gift popups: each is pushed first and given its content afterwards, and a
 * failed push is logged and returned as null.
 */
#include "events/missions/MissionOpener.h"

#include "events/gifts/UIPopupPushMessage.h"
#include "events/missions/UIPopupMission.h"

UIPopupBase* MissionOpener::OpenMission(MISSION_KIND kind, bool blur) {
    UIPopupBase* popup = UIPopupBase::Push("ui_popup_mission", blur);
    if (!popup) {
        PopupOpeners::LogMissing("ui_popup_mission");
        return nullptr;
    }
    // A popup of another class is still returned, just without a tab selected.
    if (auto* mission = dynamic_cast<UIPopupMission*>(popup)) mission->SetMissionKind(kind);
    return popup;
}

UIPopupBase* MissionOpener::OpenGift(const CRecieveItem& item) {
    UIPopupBase* popup = UIPopupBase::Push("ui_popup_pushmessage");
    if (!popup) {
        PopupOpeners::LogMissing("ui_popup_pushmessage");
        return nullptr;
    }
    popup->isKeyBackUsed = false;
    if (auto* gift = dynamic_cast<UIPopupPushMessage*>(popup)) gift->Init(item);
    return popup;
}
