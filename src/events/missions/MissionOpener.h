#pragma once
#include "match/PopupOpeners.h"

// The mission popup and the gift popup as the rooms below open them.
class MissionOpener : public IMissionOpener {
public:
    // Pushes "ui_popup_mission" and selects the tab.
    UIPopupBase* OpenMission(MISSION_KIND kind, bool blur) override;
    // Pushes "ui_popup_pushmessage" with the frame's back key off (the popup's own back key confirms it) and shows
    // the bundle. The caller sets the close handler.
    UIPopupBase* OpenGift(const CRecieveItem& item) override;
};
