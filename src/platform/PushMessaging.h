#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace platform {

// A push message as the messaging service hands it over: its data, string keys to string values.
struct PushMessage {
    std::map<std::string, std::string> data;
};

// The push-messaging service: message and token events. Callbacks may run on a thread of the service; they must
// be quick and must not call back into it. After Unsubscribe returns, its callbacks neither run nor will run.
class PushMessaging {
public:
    using MessageCallback = std::function<void(const PushMessage&)>;
    using TokenCallback = std::function<void(const std::string&)>;

    virtual ~PushMessaging() = default;
    virtual std::string_view Kind() const = 0;
    // The answer names the subscription (never 0).
    virtual int Subscribe(MessageCallback onMessage, TokenCallback onToken) = 0;
    virtual void Unsubscribe(int subscription) = 0;

    // The service the game uses: the one set last, or the settings' choice ("services.push"; only "none" exists
    // on the desktop, and unknown choices are taken as it).
    static std::shared_ptr<PushMessaging> Current();
    // Null puts the settings' choice back.
    static void SetCurrent(std::shared_ptr<PushMessaging> service);
};

// The desktop has no push service: subscriptions are kept and nothing is ever delivered.
class NoPushMessaging final : public PushMessaging {
public:
    std::string_view Kind() const override { return "none"; }
    int Subscribe(MessageCallback, TokenCallback) override { return ++_next; }
    void Unsubscribe(int) override {}

private:
    int _next = 0;
};

// Delivers what a test hands it, on the test's thread, to every subscriber.
class FakePushMessaging final : public PushMessaging {
public:
    std::string_view Kind() const override { return "fake"; }
    int Subscribe(MessageCallback onMessage, TokenCallback onToken) override;
    void Unsubscribe(int subscription) override;

    void Deliver(const std::map<std::string, std::string>& data);
    void DeliverToken(const std::string& token);
    int SubscriberCount() const;

private:
    struct Subscriber {
        MessageCallback onMessage;
        TokenCallback onToken;
    };
    mutable std::recursive_mutex _mutex;
    int _next = 0;
    std::map<int, Subscriber> _subscribers;
};

}  // namespace platform
