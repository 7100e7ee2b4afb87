/*
 * Opens the daily gift popups through PopupOpeners::PushOrLog, each by the tag of its own class.
 * Every method goes through the one helper template, and the popups that show data get it through
 * their Init right after the push. The opener keeps no state, and a popup that could not be opened
 * reaches the caller as null.
 */
#include "events/DailyGiftsOpener.h"

#include "events/bear/UIPopupBearBonus.h"
#include "events/bear/UIPopupBonusItem.h"
#include "events/daily/UIPopupDailyReward.h"
#include "events/welcome/UIPopupEvent.h"
#include "events/welcome/UIPopupThankyouUpdate.h"
#include "events/welcome/UIPopupWelcome.h"
#include "framework/popups/UIPopupBase.h"

namespace {

// Null both when the push gives no popup and when the pushed one is not a Popup, so callers test
// the result before Init.
template <class Popup>
Popup* Open(std::string_view tag) {
    return dynamic_cast<Popup*>(PopupOpeners::PushOrLog(tag));
}

}  // namespace

UIPopupBase* DailyGiftsOpener::OpenDailyReward() {
    return Open<UIPopupDailyReward>(UIPopupDailyReward::kTag);
}

UIPopupBase* DailyGiftsOpener::OpenWelcome() {
    return Open<UIPopupWelcome>(UIPopupWelcome::kTag);
}

UIPopupBase* DailyGiftsOpener::OpenUpdateThanks() {
    return Open<UIPopupThankyouUpdate>(UIPopupThankyouUpdate::kTag);
}

UIPopupBase* DailyGiftsOpener::OpenEventNotice(const ExportCookTheme& theme) {
    UIPopupEvent* popup = Open<UIPopupEvent>(UIPopupEvent::kTag);
    if (popup) popup->Init(theme);
    return popup;
}

UIPopupBase* DailyGiftsOpener::OpenBearBonus(ITEM_KIND kind, const CRecieveItem& item) {
    UIPopupBearBonus* popup = Open<UIPopupBearBonus>(UIPopupBearBonus::kTag);
    if (popup) popup->Init(kind, item);
    return popup;
}

UIPopupBase* DailyGiftsOpener::OpenBonusItem(const CRecieveItem& item) {
    UIPopupBonusItem* popup = Open<UIPopupBonusItem>(UIPopupBonusItem::kTag);
    if (!popup) return nullptr;
    popup->isKeyBackUsed = false;
    popup->Init(item);
    return popup;
}
