/*
 * Keeps the push service in a shared slot whose default delivers nothing, and implements the fake
 * that passes messages and tokens to its subscribers. The fake guards its subscriber map with one
 * recursive mutex, held for a whole delivery. An Unsubscribe on another thread therefore waits
 * until the delivery has ended, while a callback on the delivering thread can take the lock again.
 */
#include "platform/PushMessaging.h"

#include "engine/system/Log.h"
#include "engine/system/Settings.h"
#include "platform/ServiceSlot.h"

namespace platform {

namespace {

detail::SharedServiceSlot<PushMessaging>& Slot() {
    static detail::SharedServiceSlot<PushMessaging> slot;
    return slot;
}

}  // namespace

std::shared_ptr<PushMessaging> PushMessaging::Current() {
    return Slot().Get([]() -> std::shared_ptr<PushMessaging> {
        const std::string kind = engine::Settings::GetString("services.push", "none");
        if (kind != "none") engine::Log::Warning("push messaging: unknown choice \"" + kind + "\"; none is used");
        return std::make_shared<NoPushMessaging>();
    });
}

void PushMessaging::SetCurrent(std::shared_ptr<PushMessaging> service) {
    Slot().Set(std::move(service));
}

int FakePushMessaging::Subscribe(MessageCallback onMessage, TokenCallback onToken) {
    std::lock_guard lock(_mutex);
    // Counting up before use makes the first id 1, so 0 never names a subscription.
    const int id = ++_next;
    _subscribers[id] = {std::move(onMessage), std::move(onToken)};
    return id;
}

void FakePushMessaging::Unsubscribe(int subscription) {
    std::lock_guard lock(_mutex);
    _subscribers.erase(subscription);
}

void FakePushMessaging::Deliver(const std::map<std::string, std::string>& data) {
    std::lock_guard lock(_mutex);
    // Erasing from the map being walked would invalidate the loop's iterator, so the loop walks a
    // copy.
    const auto subscribers = _subscribers;  // a callback may unsubscribe
    PushMessage message{data};
    for (const auto& [id, subscriber] : subscribers) {
        if (subscriber.onMessage) subscriber.onMessage(message);
    }
}

void FakePushMessaging::DeliverToken(const std::string& token) {
    std::lock_guard lock(_mutex);
    const auto subscribers = _subscribers;
    for (const auto& [id, subscriber] : subscribers) {
        // Either callback may be empty; such a subscriber is passed over for that kind of event.
        if (subscriber.onToken) subscriber.onToken(token);
    }
}

int FakePushMessaging::SubscriberCount() const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(_subscribers.size());
}

}  // namespace platform
