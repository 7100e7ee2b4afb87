#pragma once
#include <functional>
#include <vector>

// The tower's small event channel: a floor's widget tells whoever listens that something happened on it.
enum class CookingEvent : int { None = 0, StoreTimeReward = 1 };

class CookingMessage {
public:
    using Callback = std::function<void(CookingEvent)>;
    // The token identifies the subscription for RemoveEventCallcak; callbacks cannot be compared.
    static int AddEventCallcak(Callback callback);
    static void RemoveEventCallcak(int token);
    // Every subscriber in order of subscription; nothing when there is none.
    static void PushEventMessage(CookingEvent event);
    static int SubscriberCount();

private:
    struct Entry {
        int token;
        Callback callback;
    };
    static std::vector<Entry>& cookingEvent();
};
