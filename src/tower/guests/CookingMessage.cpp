/*
 * Keeps the subscribers in one function-local static list, which adding, removing, pushing and
 * counting all reach through the same accessor.
 */
#include "tower/guests/CookingMessage.h"

#include <algorithm>

std::vector<CookingMessage::Entry>& CookingMessage::cookingEvent() {
    static std::vector<Entry> entries;
    return entries;
}

int CookingMessage::AddEventCallcak(Callback callback) {
    // Incremented before use, so the first token is 1.
    static int next = 0;
    cookingEvent().push_back({++next, std::move(callback)});
    return next;
}

void CookingMessage::RemoveEventCallcak(int token) {
    std::erase_if(cookingEvent(), [token](const Entry& e) { return e.token == token; });
}

void CookingMessage::PushEventMessage(CookingEvent event) {
    // A subscriber may unsubscribe while it is called: walk a copy.
    const std::vector<Entry> entries = cookingEvent();
    // A subscriber removed during the walk still gets this event; one added gets only the next.
    for (const Entry& e : entries)
        if (e.callback) e.callback(event);
}

int CookingMessage::SubscriberCount() {
    return int(cookingEvent().size());
}
