#pragma once

#include "engine/scene/Component.h"

#include <cstdint>

namespace qel {

struct DebugActionsRequest;

// The scene component that provides the device-notification service: when it wakes, unless
// the registry already holds an ILocalNotifications (a device service the platform host
// installed), it registers the log-only DebugLocalNotifications, so notification components
// find a service on every platform. In builds with the developer features it also adds the
// debug entries. Main thread only.
class LocalNotifications final : public Component {
protected:
    void OnWake() override;
};

// Two developer-menu entries in the group "LocalNotifications": Add Notification (a test
// notification in 1 minute, its id remembered) and Remove Notification (cancels that id).
// Subscribed to the menu's request from its start until it is destroyed. Main thread only.
class LocalNotificationDebugActions final : public Component {
public:
    void AddNotification();
    void RemoveNotification();

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    void OnRequest(const DebugActionsRequest& request);

    std::int32_t _id = 0;
    bool _subscribed = false;
};

} // namespace qel
