/*
 * Passes a component's requests on to its owner and engine: state changes go to
 * Engine::UpdateLive, routines to the runner with this component as host. The transform and engine
 * lookups need an attached component, while SetEnabled, StopAllRoutines and Destroy accept a null
 * owner.
 */
#include "engine/scene/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/ObjectLog.h"
#include "engine/prefabs/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

namespace qel {

Component::~Component() = default;

Transform& Component::GetTransform() const
{
    return _owner->GetTransform();
}

Engine& Component::GetEngine() const
{
    return _owner->GetEngine();
}

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    // Before attachment there is no engine to tell, so only the flag changes; the same holds
    // during destruction.
    if (_owner && !IsDestroying())
        GetEngine().UpdateLive(*this);
}

bool Component::IsActiveAndEnabled() const
{
    return _enabled && _owner && _owner->ActiveInHierarchy();
}

std::string_view Component::TypeName() const
{
    // typeid sees the final type only after construction; a first call from a base constructor
    // would store the base's name for good.
    if (_typeName.empty())
        _typeName = std::string(ShortTypeName(typeid(*this)));
    return _typeName;
}

std::string Component::DebugName() const
{
    std::string name(TypeName());
    if (_owner) {
        name += " on '";
        name += _owner->Path();
        name += "'";
    }
    return name;
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    if (!_awake || !IsActiveAndEnabled() || IsDestroying()) {
        ObjectLog::Error("Routine couldn't be started because the component is not active and enabled", this);
        return {};
    }
    return GetEngine().Routines().Start(std::move(routine), this);
}

void Component::StopAllRoutines()
{
    if (_owner)
        GetEngine().Routines().StopAll(*this);
}

void Component::Destroy()
{
    if (_owner)
        GetEngine().Destroy(*this);
}

void Component::VisitFields(FieldVisitor&) {}

} // namespace qel
