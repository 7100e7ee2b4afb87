/*
 * Hands scheduling and cancelling straight to the platform's notification service; the manager
 * itself keeps no record of what was scheduled.
 */
#include "services/LocalNotiManager.h"

#include "platform/LocalNotifications.h"

void LocalNotiManager::SetLocalNotification(const std::string& title, const std::string& message, int time,
                                            int localNotiID, bool isSilent) {
    platform::LocalNotifications::Current().SetLocalNotification(title, message, time, localNotiID, isSilent);
}

void LocalNotiManager::CancelAllNotification() {
    platform::LocalNotifications::Current().CancelAllNotification();
}
