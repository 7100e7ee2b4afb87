/*
 * Keeps the gift of the latest push message pending and pays it once CheckRecieveItem gets the
 * gift popup open. The service's callback only posts to the mutex-guarded inbox; DrainInbox,
 * called from Update and CheckRecieveItem, hands the messages to OnMessageReceived, so the
 * callback never touches the pending gift. Until FirebaseMessageInit has run there is no inbox,
 * and draining does nothing.
 */
#include "data/remote/FirebaseMessageManager.h"

#include <cctype>
#include <mutex>
#include <utility>
#include <vector>

#include "data/app/AppManager.h"
#include "engine/backend/Text.h"
#include "engine/objects/World.h"
#include "engine/system/PlayerPrefs.h"
#include "framework/core/Extensions.h"
#include "platform/PushMessaging.h"

struct FirebaseMessageManager::Inbox {
    void Post(platform::PushMessage message) {
        std::lock_guard lock(mutex);
        messages.push_back(std::move(message));
    }
    // Swaps the whole queue out under the lock, so the messages are worked through without it and
    // a Post from another thread waits only for the swap.
    std::vector<platform::PushMessage> Take() {
        std::lock_guard lock(mutex);
        return std::exchange(messages, {});
    }

    std::mutex mutex;
    std::vector<platform::PushMessage> messages;
};

namespace {

// Text that is not an integer counts as 0, which Grant skips.
int CountOf(const std::string& value) {
    const auto count = StringExtension::ToInt(value);
    return count ? *count : 0;
}

void Call(const std::function<void()>& hook) {
    if (hook) hook();
}

void Call(const std::function<void(int)>& hook, int count) {
    if (hook) hook(count);
}

}  // namespace

void FirebaseMessageManager::FirebaseMessageInit() {
    if (!_isInit) InitializeFirebase();
}

void FirebaseMessageManager::InitializeFirebase() {
    if (!_inbox) _inbox = std::make_shared<Inbox>();
    _service = platform::PushMessaging::Current();
    // The callback captures the shared inbox instead of this, so a message delivered after the
    // manager is gone still has a live Inbox to go to.
    _subscription = _service->Subscribe(
        [inbox = _inbox](const platform::PushMessage& message) { inbox->Post(message); }, [](const std::string&) {});
    _isInit = true;
}

void FirebaseMessageManager::OnMessageReceived(const platform::PushMessage& message) {
    if (_recieveItem) {
        _recieveItem->Init();
    } else {
        _recieveItem.emplace();
    }
    CRecieveItem& gift = *_recieveItem;
    for (const auto& [key, value] : message.data) {
        const std::string name = engine::AsciiLower(key);
        if (name == "h") {
            gift.SetHint(CountOf(value));
        } else if (name == "u") {
            gift.SetUndo(CountOf(value));
        } else if (name == "s") {
            gift.SetShuffle(CountOf(value));
        } else if (name == "m") {
            gift.SetMagic(CountOf(value));
        } else if (name == "star") {
            gift.SetStar(CountOf(value));
        } else if (name == "blue") {
            gift.SetBlueStar(CountOf(value));
        }
    }
}

void FirebaseMessageManager::CheckRecieveItem() {
    DrainInbox();
    // Set before the popup opens: onClose may clear the flag from then on, and setting it
    // afterwards could overwrite that.
    _procEnd = true;
    // No popup, nothing shown; no player's manager, no wallet to grant into. Either way the gift waits.
    if (!_recieveItem || !_recieveItem->_canReward() || !hooks.openGiftPopup || !AppManager::Existing()) {
        _procEnd = false;
        return;
    }
    engine::Ref<FirebaseMessageManager> self(this);
    // A copy, because the pending gift is reset before Grant reads the counts.
    const CRecieveItem gift = *_recieveItem;
    const bool opened = hooks.openGiftPopup(gift, [self](int, int) {
        if (FirebaseMessageManager* manager = self.Get()) manager->_procEnd = false;
    });
    if (!opened) {
        _procEnd = false;
        return;
    }
    // The message lives in memory only: paid while its popup opens, in one save, an app ended while the gift
    // shows has it already, and however the popup is closed it pays nothing more.
    _recieveItem->Init();
    Grant(gift);
}

void FirebaseMessageManager::Grant(const CRecieveItem& gift) {
    AppManager* app = AppManager::Existing();
    if (!app) return;
    // Lives until the function returns, so it spans all the grants and UserInfoSave.
    engine::PlayerPrefs::Batch together;
    // Counts of 0 or below are skipped, so a negative number in a message takes nothing from the
    // player.
    if (gift._hint > 0) {
        app->SetHintItem(gift._hint);
        Call(hooks.refreshHint);
    }
    if (gift._undo > 0) {
        app->SetUndoItem(gift._undo);
        Call(hooks.refreshUndo);
    }
    if (gift._shuffle > 0) {
        app->SetShuffleItem(gift._shuffle);
        Call(hooks.refreshShuffle);
    }
    if (gift._magic > 0) {
        app->SetMagicItem(gift._magic);
        Call(hooks.refreshMagic);
    }
    if (gift._star > 0) {
        app->SetStarAdd(gift._star, true);
        Call(hooks.earnStar, gift._star);
    }
    if (gift._blueStar > 0) {
        app->SetBlueStarAdd(gift._blueStar, true);
        Call(hooks.earnBlueStar, gift._blueStar);
    }
    app->UserInfoSave();
}

void FirebaseMessageManager::DrainInbox() {
    if (!_inbox) return;
    for (const platform::PushMessage& message : _inbox->Take()) OnMessageReceived(message);
}

void FirebaseMessageManager::Update() {
    DrainInbox();
}

void FirebaseMessageManager::OnDestroy() {
    // Clearing _isInit lets a later FirebaseMessageInit subscribe again; the inbox stays, and
    // messages already in it can still be drained.
    if (_isInit && _service) _service->Unsubscribe(_subscription);
    _isInit = false;
}
