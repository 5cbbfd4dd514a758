#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace qel {

// What one device notification says: its description's name (for logs) and the localization
// keys of its title and text.
struct LocalNotificationContent {
    std::string name;
    std::string title;
    std::string content;
};

// The device's notification service: schedules notifications shown while the game is closed.
// Main thread only.
class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;

    // Schedules `notification` `timeout` from now; returns the service's id for it.
    virtual std::int32_t Send(const LocalNotificationContent& notification, std::chrono::seconds timeout) = 0;
    // Cancels that scheduled or shown notification.
    virtual void Cancel(std::int32_t id) = 0;
};

} // namespace qel
