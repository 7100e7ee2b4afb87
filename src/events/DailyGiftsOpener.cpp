#include "events/DailyGiftsOpener.h"

#include "events/daily/UIPopupDailyReward.h"
#include "framework/popups/UIPopupBase.h"

UIPopupBase* DailyGiftsOpener::OpenDailyReward() {
    UIPopupBase* popup = UIPopupBase::Push(UIPopupDailyReward::kTag);
    if (!popup) PopupOpeners::LogMissing(UIPopupDailyReward::kTag);
    return popup;
}
