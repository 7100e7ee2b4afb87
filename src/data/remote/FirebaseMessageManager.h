#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "data/remote/CRecieveItem.h"
#include "framework/core/SceneSingleton.h"

namespace platform {
class PushMessaging;
struct PushMessage;
}  // namespace platform

// What the push gift needs from rooms above this one: the gift popup, the bottom bar's counters and the
// analytics events. The grants themselves go to AppManager. Without the popup no gift is shown (it stays
// pending); the others may be left empty.
struct PushGiftHooks {
    // Opens "ui_popup_pushmessage" for the gift (UIPopupPushMessage::Init, the back key left to the popup) and
    // calls onClose(msg, parameter) once it has been popped again. False when no popup could be opened. The popup
    // only shows: the gift is paid as it opens.
    std::function<bool(const CRecieveItem& gift, std::function<void(int msg, int parameter)> onClose)> openGiftPopup;
    // BotUI::SetHint, SetUndo, SetShuffle and SetMagic after the item's grant.
    std::function<void()> refreshHint;
    std::function<void()> refreshUndo;
    std::function<void()> refreshShuffle;
    std::function<void()> refreshMagic;
    // FireBaseAnalyticsManager::SendEarnVirtualCurrencyStar and ...BlueStar(count, push, free).
    std::function<void(int count)> earnStar;
    std::function<void(int count)> earnBlueStar;
};

// Collects the gift carried by the data of a push message and, when the lobby asks (CheckRecieveItem), grants it
// as the gift popup that shows it opens. Messages may arrive on a thread of the messaging service: they are posted to
// an inbox that the frame loop drains (Update, and CheckRecieveItem before it looks).
class FirebaseMessageManager : public SceneSingleton<FirebaseMessageManager> {
public:
    static inline PushGiftHooks hooks;
    // The gift popup's reward button: UIPopupMsg Custom with parameter 1.
    static constexpr int kGrantMsg = 2;
    static constexpr int kGrantParameter = 1;

    void Init() override {}
    // Subscribes to the push-messaging service once.
    void FirebaseMessageInit();
    void InitializeFirebase();
    void OnTokenReceived(const std::string&) {}
    // Replaces the pending gift by the message's: keys "h", "u", "s", "m", "star" and "blue" (any case) add
    // their int values; other keys, and values that are not ints, add nothing.
    void OnMessageReceived(const platform::PushMessage& message);
    // Opens the gift popup for a pending gift with something in it and pays the gift in one save; the lobby waits
    // while _isProcEnd() (the popup is open).
    void CheckRecieveItem();

    bool _isProcEnd() const { return _procEnd; }
    const std::optional<CRecieveItem>& PendingGift() const { return _recieveItem; }

    void Update() override;
    void OnDestroy() override;

    struct Inbox;

private:
    void DrainInbox();
    void Grant(const CRecieveItem& gift);

    std::optional<CRecieveItem> _recieveItem;
    bool _isInit = false;
    bool _procEnd = false;
    std::shared_ptr<platform::PushMessaging> _service;
    int _subscription = 0;
    std::shared_ptr<Inbox> _inbox;
};
