#pragma once
#include "match/PopupOpeners.h"

// The daily gifts of the lucky family: the daily reward (and, as they come, the welcome gift, the update thanks,
// the event notice and the bear's popups). The roulette and the lucky cards keep the defaults here; the room's
// opener for them extends this class.
class DailyGiftsOpener : public ILuckyOpener {
public:
    UIPopupBase* OpenDailyReward() override;
};
