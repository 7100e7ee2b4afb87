#pragma once
#include "match/PopupOpeners.h"

// The daily gifts of the lucky family: the daily reward and the bear's popups (and, as they come, the welcome gift,
// the update thanks and the event notice). The room's one lucky opener (events/lucky/LuckyRoom.cpp) extends this
// class with the roulette and the lucky cards.
class DailyGiftsOpener : public ILuckyOpener {
public:
    UIPopupBase* OpenDailyReward() override;
    UIPopupBase* OpenBearBonus(ITEM_KIND kind, const CRecieveItem& item) override;
    UIPopupBase* OpenBonusItem(const CRecieveItem& item) override;
};
