/*
 * Switches its object on or off by asking ABTestManager about its flags, once on waking and again
 * whenever the configuration event arrives on the message bus.
 */
#include "app/settings/ABTestComponent.h"

#include "app/settings/ABTestManager.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "foundation/core/GameContext.h"
#include "foundation/messaging/IMessagingCenter.h"

namespace qel {

namespace {
IMessagingCenter* Bus()
{
    const GameContext& context = GameContext::Instance();
    return context.Has<IMessagingCenter>() ? context.Get<IMessagingCenter>() : nullptr;
}
} // namespace

void ABTestComponent::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("groupFlags", groupFlags);
}

void ABTestComponent::CheckIfEnabled()
{
    // The cast keeps the bit pattern, so -1 asks for all 32 bits. With 0 the object is active as
    // soon as any configuration is chosen.
    Owner().SetActive(ABTestManager::Instance().IsFlagEnabled(static_cast<std::uint32_t>(groupFlags)));
}

void ABTestComponent::OnWake()
{
    CheckIfEnabled();
    if (IMessagingCenter* bus = Bus()) {
        bus->Subscribe<UserGroupConfigUpdatedEvent>(this, &ABTestComponent::OnConfigUpdated);
        _subscribed = true;
    }
}

void ABTestComponent::OnDestroyed()
{
    // Unsubscribes only after a successful subscription, and looks the bus up again because it may
    // have left the registry since.
    if (_subscribed)
        if (IMessagingCenter* bus = Bus())
            bus->Unsubscribe<UserGroupConfigUpdatedEvent>(this, &ABTestComponent::OnConfigUpdated);
    _subscribed = false;
}

void ABTestComponent::OnConfigUpdated(const UserGroupConfigUpdatedEvent&)
{
    CheckIfEnabled();
}

} // namespace qel
