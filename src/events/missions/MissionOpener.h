#pragma once
#include "events/EventRewardOpener.h"

// The mission popup and the gift popup as the rooms below open them; the event reward popups of the same family
// come from the base, so one registered opener serves the whole family.
class MissionOpener : public EventRewardOpener {
public:
    // Pushes "ui_popup_mission" and selects the tab.
    UIPopupBase* OpenMission(MISSION_KIND kind, bool blur) override;
    // Pushes "ui_popup_pushmessage" with the frame's back key off (the popup's own back key confirms it) and shows
    // the bundle. The caller sets the close handler.
    UIPopupBase* OpenGift(const CRecieveItem& item) override;
};
