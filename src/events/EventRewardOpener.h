#pragma once
#include "match/PopupOpeners.h"

// The weekend event, the attendance board and the seasonal reward popups as the rooms below open them. The
// mission and gift popups of the same family are opened by MissionOpener, which derives from this one and is the
// family's registered opener.
class EventRewardOpener : public IMissionOpener {
public:
    // Pushes "ui_popup_weekendevent", which builds itself and reveals the cards found since it last showed.
    UIPopupBase* OpenWeekendEvent() override;
    // Pushes "ui_popup_attendance", which builds itself; the caller sets the close handler.
    UIPopupBase* OpenAttendance() override;
    // The theme's item reward popup showing the bundle; it grants nothing (the caller grants when it has closed).
    UIPopupBase* OpenSeasonalReward(int themeId, const CRecieveItem& item) override;
    // The deck's card reward popup; it grants nothing either.
    UIPopupBase* OpenRewardCard(int cardId) override;
};
