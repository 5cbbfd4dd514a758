/*
 * Keeps one persisted record that moves between unscheduled, scheduled and cooling down. OnStart
 * finds the services and loads the record; until then Set and Unset return without doing anything.
 * Both let CheckDelivered run first, which turns a fire time that has passed into a cooldown, so
 * delivery is inferred from the clock and not reported by the device. Every change to the record
 * is saved at once, so the next run continues from the same state.
 */
#include "app/notifications/LocalNotificationBase.h"

#include "app/notifications/NotificationObject.h"
#include "foundation/core/GameContext.h"
#include "foundation/storage/ILocalStorage.h"
#include "foundation/storage/LocalStorage.h"
#include "foundation/time/ClockService.h"
#include "foundation/time/SystemClock.h"
#include "foundation/time/Ticks.h"
#include "platform/device/IDeviceInfo.h"
#include "platform/notifications/ILocalNotifications.h"

#include <limits>
#include <stdexcept>

namespace qel {

namespace {

// Whole seconds as ticks, held at the ends of the tick range: the hours and minutes come from
// game data, and a value past the range must not wrap a cooldown or fire time into the past.
constexpr Ticks TicksOf(std::chrono::seconds s) { return SaturatedTicks(s.count()); }

// A clock time moved by `d`, held at the ends of the range.
constexpr std::int64_t Moved(std::int64_t time, Ticks d)
{
    std::int64_t out = 0;
    // The builtin reports overflow instead of wrapping. The sign of `d` tells which end was
    // passed, since adding a positive move can only overflow upwards.
    if (__builtin_add_overflow(time, d.count(), &out))
        return d.count() < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    return out;
}

} // namespace

void LocalNotificationBase::OnStart()
{
    if (!notification)
        throw std::logic_error("LocalNotificationBase: no notification description");
    // The kind is part of the key, so two components with the same `uniqueKind` share one stored
    // record.
    _storageKey = std::string(StorageKeyPrefix) + notification->uniqueKind;
    GameContext& context = GameContext::Instance();
    _storage = context.Get<ILocalStorage>();
    _notifications = context.Get<ILocalNotifications>();
    if (!_storage || !_notifications)
        throw std::logic_error("LocalNotificationBase: the registry holds no storage or notification service");
    _clock = context.Has<ClockService>() ? context.Get<ClockService>() : nullptr;
    if (context.Has<IDeviceInfo>())
        if (IDeviceInfo* device = context.Get<IDeviceInfo>()) {
            _hasFocus = device->HasFocus();
            _device = device;
            _focusToken = device->FocusChanged().Subscribe([this](bool focus) { OnApplicationFocus(focus); });
        }
    // Without a stored record the defaults apply: nothing scheduled and no cooldown, so the first
    // Set may schedule at once.
    _data = LocalStorage::Load<Data>(*_storage, _storageKey).value_or(Data{});
    // Settles a notification whose fire time passed while the game was not running.
    CheckDelivered(Now());
}

void LocalNotificationBase::OnDestroyed()
{
    // The device info is the registry's; once the registry no longer holds it, it is gone.
    GameContext& context = GameContext::Instance();
    if (_device && context.Has<IDeviceInfo>() && context.Get<IDeviceInfo>() == _device)
        _device->FocusChanged().Unsubscribe(_focusToken);
    _device = nullptr;
}

std::int64_t LocalNotificationBase::Now() const
{
    return _clock ? _clock->GetTime() : SystemClock::Instance().GetTime();
}

void LocalNotificationBase::Save()
{
    LocalStorage::Save(*_storage, _storageKey, _data);
}

void LocalNotificationBase::CheckDelivered(std::int64_t now)
{
    // A fire time equal to `now` still counts as pending.
    if (!_data.isSet || _data.time >= now)
        return;
    _data.isSet = false;
    _data.id = 0;
    // Counted from the fire time, not from when it is noticed: fired at 10:00 with 1 hour, noticed
    // at 10:40, it blocks until 11:00.
    _data.cooldown = Moved(_data.time, TicksOf(std::chrono::hours(notification->maxFrequencyHours)));
    Save();
}

void LocalNotificationBase::Unset()
{
    if (!_hasFocus || !_storage)
        return;
    CheckDelivered(Now());
    if (!_data.isSet)
        return;
    _notifications->Cancel(_data.id);
    // The cooldown is left alone: cancelling a pending notification does not start one.
    _data.time = 0;
    _data.id = 0;
    _data.isSet = false;
    Save();
}

void LocalNotificationBase::Set(std::chrono::seconds timeout)
{
    if (!_hasFocus || !_storage)
        return;
    const std::int64_t now = Now();
    CheckDelivered(now);
    const std::chrono::seconds delay = timeout + std::chrono::minutes(notification->eventTimeoutMinutes);
    const std::int64_t target = Moved(now, TicksOf(delay));
    if (_data.isSet) {
        const Ticks gap = SaturatedDifference(target, _data.time);
        // Callers repeat Set with a shrinking timeout while the clock advances, so the target
        // barely moves. A shift of 29 s either way keeps the schedule; one of exactly 30 s
        // replaces it.
        if (gap > -TicksOf(SameTimeEps) && gap < TicksOf(SameTimeEps))
            return;
        Unset();
    }
    // Tests the present time, not the target: a notification that would fire after the cooldown is
    // still refused while the cooldown runs.
    if (now < _data.cooldown)
        return;
    _data.id = _notifications->Send(notification->Content(), delay);
    _data.time = target;
    _data.isSet = true;
    Save();
}

} // namespace qel
