#pragma once
#include "match/PopupOpeners.h"

// The daily gifts of the lucky family: the daily reward, the welcome deck, the update thanks, the event notice and the
// bear's popups. The room's one lucky opener (events/lucky/LuckyRoom.cpp) extends this class with the roulette and the
// lucky cards.
class DailyGiftsOpener : public ILuckyOpener {
public:
    UIPopupBase* OpenDailyReward() override;
    UIPopupBase* OpenWelcome() override;
    UIPopupBase* OpenUpdateThanks() override;
    UIPopupBase* OpenEventNotice(const ExportCookTheme& theme) override;
    UIPopupBase* OpenBearBonus(ITEM_KIND kind, const CRecieveItem& item) override;
    UIPopupBase* OpenBonusItem(const CRecieveItem& item) override;
};
