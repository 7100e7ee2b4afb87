#include "events/EventRewardOpener.h"

#include "events/attendance/UIPopupAttendance.h"
#include "events/seasonal/UIPopupRewardCard.h"
#include "events/seasonal/UIPopupRewardItem.h"
#include "events/weekend/UIPopupWeekendEvent.h"

namespace {

UIPopupBase* PushOrLog(std::string_view tag, bool blur) {
    UIPopupBase* popup = UIPopupBase::Push(tag, blur);
    if (!popup) PopupOpeners::LogMissing(tag);
    return popup;
}

}  // namespace

UIPopupBase* EventRewardOpener::OpenWeekendEvent() {
    return PushOrLog(UIPopupWeekendEvent::kTag, true);
}

UIPopupBase* EventRewardOpener::OpenAttendance() {
    return PushOrLog(UIPopupAttendance::kTag, true);
}

UIPopupBase* EventRewardOpener::OpenSeasonalReward(int themeId, const CRecieveItem& item) {
    UIPopupBase* popup = PushOrLog(UIPopupRewardItem::TagOf(themeId), true);
    if (auto* reward = dynamic_cast<UIPopupRewardItem*>(popup)) {
        reward->theme_id = themeId;
        reward->SetRewardItem(item);
    }
    return popup;
}

UIPopupBase* EventRewardOpener::OpenRewardCard(int cardId) {
    UIPopupBase* popup = PushOrLog(UIPopupRewardCard::kTag, true);
    if (auto* card = dynamic_cast<UIPopupRewardCard*>(popup)) card->SetItemCard(cardId);
    return popup;
}
