/*
 * Hands out the notification service from a slot, with an in-memory recorder as the default, and
 * keeps that recorder's list to one entry per id.
 */
#include "platform/LocalNotifications.h"

#include <algorithm>

#include "platform/ServiceSlot.h"

namespace platform {

namespace {
detail::ServiceSlot<LocalNotifications>& Slot() {
    static detail::ServiceSlot<LocalNotifications> slot;
    return slot;
}
}  // namespace

LocalNotifications& LocalNotifications::Current() {
    return Slot().Get([] { return std::make_shared<RecordedNotifications>(); });
}

void LocalNotifications::SetCurrent(std::shared_ptr<LocalNotifications> service) {
    Slot().Set(std::move(service));
}

void RecordedNotifications::SetLocalNotification(const std::string& title, const std::string& message, int time,
                                                 int localNotiID, bool isSilent) {
    // The old entry is removed and the new one goes to the end: with ids 1 and 2 listed, setting 1
    // again leaves 2, 1.
    std::erase_if(scheduled, [&](const ScheduledNotification& n) { return n.localNotiID == localNotiID; });
    scheduled.push_back({title, message, time, localNotiID, isSilent});
}

void RecordedNotifications::CancelAllNotification() {
    scheduled.clear();
    // Counts calls, even when nothing was scheduled.
    ++cancelAllCount;
}

}  // namespace platform
