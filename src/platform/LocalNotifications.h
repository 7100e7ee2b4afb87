#pragma once
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Notifications the device shows while the game is not running.
class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    // A notification due `time` seconds from now under the id; a new one under a used id replaces it.
    virtual void SetLocalNotification(const std::string& title, const std::string& message, int time, int localNotiID,
                                      bool isSilent) = 0;
    virtual void CancelAllNotification() = 0;

    // The service the game uses: the one set last, else the desktop's.
    static LocalNotifications& Current();
    // Null puts the desktop's back.
    static void SetCurrent(std::shared_ptr<LocalNotifications> service);
};

// A local notification as the desktop keeps it.
struct ScheduledNotification {
    std::string title;
    std::string message;
    int time = 0;
    int localNotiID = 0;
    bool isSilent = false;
};

// The desktop has no notification centre: what would be shown is recorded in memory (tests read it too).
class RecordedNotifications final : public LocalNotifications {
public:
    void SetLocalNotification(const std::string& title, const std::string& message, int time, int localNotiID,
                              bool isSilent) override;
    void CancelAllNotification() override;

    std::vector<ScheduledNotification> scheduled;  // in the order set
    int cancelAllCount = 0;
};

}  // namespace platform
