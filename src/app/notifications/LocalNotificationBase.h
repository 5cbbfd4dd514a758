#pragma once

#include "engine/scene/Component.h"
#include "foundation/core/Event.h"

#include <boost/describe/class.hpp>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace qel {

class ClockService;
class IDeviceInfo;
class ILocalNotifications;
class ILocalStorage;
class NotificationObject;

// Keeps at most one scheduled device notification for one notification kind, remembered across
// runs in the local record "LocalNotification_" + kind. Subclasses call Set(remaining time) or
// Unset() every frame: a target within 30 s of the scheduled one keeps it, a delivered
// notification blocks new ones for the kind's `maxFrequencyHours` after its fire time, and
// nothing changes while the application has no focus (the schedule made in front stays).
//
// Needs, when it starts, an ILocalNotifications and an ILocalStorage in the registry (a missing
// one fails the start); the clock is the registry's ClockService (UTC ticks), else the system
// clock; the focus follows the registry's IDeviceInfo when there is one. Main thread only.
class LocalNotificationBase : public Component {
public:
    static constexpr std::chrono::seconds SameTimeEps{30};
    static constexpr const char* StorageKeyPrefix = "LocalNotification_";

    // The stored record; times in 100-ns ticks of UTC since 0001-01-01.
    struct Data {
        std::int32_t id = 0;
        bool isSet = false;
        std::int64_t time = 0;     // the scheduled fire time
        std::int64_t cooldown = 0; // no new notification before this
    };

    // Authored; must outlive the component (game data lives for the run).
    std::shared_ptr<const NotificationObject> notification;

    // Schedules the notification `timeout` from now (plus the kind's event timeout).
    void Set(std::chrono::seconds timeout);
    // Cancels the scheduled notification, if any.
    void Unset();
    // The application-focus callback.
    void OnApplicationFocus(bool hasFocus) { _hasFocus = hasFocus; }

    const Data& Record() const { return _data; }

protected:
    // Subclasses that override it run the base's first.
    void OnStart() override;
    void OnDestroyed() override;

private:
    void CheckDelivered(std::int64_t now);
    void Save();
    std::int64_t Now() const;

    std::string _storageKey;
    ILocalStorage* _storage = nullptr;             // the registry's, which outlives scene objects
    ILocalNotifications* _notifications = nullptr; // the registry's
    ClockService* _clock = nullptr;                // the registry's, or null: the system clock
    Data _data;
    bool _hasFocus = true;
    IDeviceInfo* _device = nullptr; // the registry's, whose focus events this follows
    EventToken _focusToken = 0;
};
BOOST_DESCRIBE_STRUCT(LocalNotificationBase::Data, (), (id, isSet, time, cooldown))

} // namespace qel
