/*
 * Pushes the weekend, attendance and seasonal reward popups by tag and returns what
 * PopupOpeners::PushOrLog gives, which callers must test for null. The two reward popups are also
 * handed what they show.
 */
#include "events/EventRewardOpener.h"

#include "events/attendance/UIPopupAttendance.h"
#include "events/seasonal/UIPopupRewardCard.h"
#include "events/seasonal/UIPopupRewardItem.h"
#include "events/weekend/UIPopupWeekendEvent.h"

UIPopupBase* EventRewardOpener::OpenWeekendEvent() {
    return PopupOpeners::PushOrLog(UIPopupWeekendEvent::kTag, true);
}

UIPopupBase* EventRewardOpener::OpenAttendance() {
    return PopupOpeners::PushOrLog(UIPopupAttendance::kTag, true);
}

UIPopupBase* EventRewardOpener::OpenSeasonalReward(int themeId, const CRecieveItem& item) {
    UIPopupBase* popup = PopupOpeners::PushOrLog(UIPopupRewardItem::TagOf(themeId), true);
    // The tag depends on the theme, so the cast checks the type before the fields are set; a null
    // popup fails it too.
    if (auto* reward = dynamic_cast<UIPopupRewardItem*>(popup)) {
        reward->theme_id = themeId;
        reward->SetRewardItem(item);
    }
    return popup;
}

UIPopupBase* EventRewardOpener::OpenRewardCard(int cardId) {
    UIPopupBase* popup = PopupOpeners::PushOrLog(UIPopupRewardCard::kTag, true);
    if (auto* card = dynamic_cast<UIPopupRewardCard*>(popup)) card->SetItemCard(cardId);
    return popup;
}
