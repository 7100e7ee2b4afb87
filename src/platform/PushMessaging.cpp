#include "platform/PushMessaging.h"

#include "engine/system/Log.h"
#include "engine/system/Settings.h"

namespace platform {

namespace {

struct CurrentService {
    std::mutex mutex;
    std::shared_ptr<PushMessaging> service;
};

CurrentService& Current_() {
    static CurrentService current;
    return current;
}

}  // namespace

std::shared_ptr<PushMessaging> PushMessaging::Current() {
    CurrentService& current = Current_();
    std::lock_guard lock(current.mutex);
    if (!current.service) {
        const std::string kind = engine::Settings::GetString("services.push", "none");
        if (kind != "none") engine::Log::Warning("push messaging: unknown choice \"" + kind + "\"; none is used");
        current.service = std::make_shared<NoPushMessaging>();
    }
    return current.service;
}

void PushMessaging::SetCurrent(std::shared_ptr<PushMessaging> service) {
    std::shared_ptr<PushMessaging> old;
    {
        CurrentService& current = Current_();
        std::lock_guard lock(current.mutex);
        old = std::move(current.service);
        current.service = std::move(service);
    }
}

int FakePushMessaging::Subscribe(MessageCallback onMessage, TokenCallback onToken) {
    std::lock_guard lock(_mutex);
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
        if (subscriber.onToken) subscriber.onToken(token);
    }
}

int FakePushMessaging::SubscriberCount() const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(_subscribers.size());
}

}  // namespace platform
