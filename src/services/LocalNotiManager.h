#pragma once
#include <string>

#include "framework/core/SceneSingleton.h"

// Schedules and cancels the local notifications of the device (platform::LocalNotifications). The reminders of the
// restaurant timers are registered by AppManager on the same service.
class LocalNotiManager : public SceneSingleton<LocalNotiManager> {
public:
    // The small icon every notification shows.
    static constexpr const char* kSmallIcon = "ic_launcher";

    void Init() override {}
    // The start-up's call; the service needs nothing started.
    void LocalNotiInit() { _isInit = true; }
    // One notification due `time` seconds from now under the id (a later one under the same id replaces it);
    // isSilent is not used.
    static void SetLocalNotification(const std::string& title, const std::string& message, int time, int localNotiID,
                                     bool isSilent);
    // Every notification this game scheduled.
    static void CancelAllNotification();
    // Does nothing: notifications are cancelled all at once.
    static void CancelNotificationId(int /*id*/) {}

    bool _isInit = false;
};
