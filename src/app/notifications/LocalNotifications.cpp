/*
 * Ensures that a notification service is registered and, with the debug features on, offers two
 * developer entries that exercise it. The entries reach the menu over the message bus: OnStart
 * subscribes, and OnRequest appends callbacks to the list that a request carries. The callbacks
 * look the service up when they run, so they use whichever one is registered at that moment.
 */
#include "app/notifications/LocalNotifications.h"

#include "engine/scene/SceneObject.h"
#include "foundation/core/GameContext.h"
#include "foundation/data/PlayerInfo.h"
#include "foundation/messaging/IMessagingCenter.h"
#include "platform/notifications/DebugLocalNotifications.h"
#include "ui/windows/DebugActions.h"

#include <chrono>
#include <memory>

namespace qel {

void LocalNotifications::OnWake()
{
    // The check for an existing component avoids a second subscriber, which would list both
    // entries twice.
    if (PlayerInfo::Load().DebugFeatures() && !Owner().Get<LocalNotificationDebugActions>())
        Owner().Add<LocalNotificationDebugActions>();
    GameContext& context = GameContext::Instance();
    // An entry that yields null counts as no service.
    if (!context.Has<ILocalNotifications>() || !context.Get<ILocalNotifications>())
        context.Add<ILocalNotifications>(std::make_shared<DebugLocalNotifications>());
}

void LocalNotificationDebugActions::OnStart()
{
    GameContext& context = GameContext::Instance();
    if (!context.Has<IMessagingCenter>())
        return;
    if (IMessagingCenter* bus = context.Get<IMessagingCenter>()) {
        bus->Subscribe<DebugActionsRequest>(this, &LocalNotificationDebugActions::OnRequest);
        // Remembered so that OnDestroyed unsubscribes only what was really subscribed; without a
        // bus at start it stays false.
        _subscribed = true;
    }
}

void LocalNotificationDebugActions::OnDestroyed()
{
    GameContext& context = GameContext::Instance();
    if (!_subscribed || !context.Has<IMessagingCenter>())
        return;
    if (IMessagingCenter* bus = context.Get<IMessagingCenter>())
        bus->Unsubscribe<DebugActionsRequest>(this, &LocalNotificationDebugActions::OnRequest);
    _subscribed = false;
}

void LocalNotificationDebugActions::OnRequest(const DebugActionsRequest& request)
{
    if (!request.actions)
        return;
    // Both callbacks hold a plain `this`, so the list must not be used once this component is
    // destroyed.
    request.actions->push_back({"LocalNotifications", "Add Notification", [this] { AddNotification(); }});
    request.actions->push_back({"LocalNotifications", "Remove Notification", [this] { RemoveNotification(); }});
}

void LocalNotificationDebugActions::AddNotification()
{
    GameContext& context = GameContext::Instance();
    if (!context.Has<ILocalNotifications>())
        return;
    const LocalNotificationContent test{"Test Notification", "Test Notification (title)", "Test Notification (content)"};
    // Only the latest id is kept: after two adds, Remove Notification cancels the second.
    _id = context.Get<ILocalNotifications>()->Send(test, std::chrono::minutes(1));
}

void LocalNotificationDebugActions::RemoveNotification()
{
    GameContext& context = GameContext::Instance();
    if (context.Has<ILocalNotifications>())
        context.Get<ILocalNotifications>()->Cancel(_id);
}

} // namespace qel
