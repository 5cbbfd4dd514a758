#pragma once

#include "platform/notifications/ILocalNotifications.h"

namespace qel {

// The notification service of a platform without one (the desktop): it only writes what it is
// asked to the engine log. Ids count from 1. Main thread only.
class DebugLocalNotifications final : public ILocalNotifications {
public:
    std::int32_t Send(const LocalNotificationContent& notification, std::chrono::seconds timeout) override;
    void Cancel(std::int32_t id) override;

private:
    std::int32_t _id = 0; // the last id given
};

} // namespace qel
