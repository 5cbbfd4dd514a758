#pragma once

#include "engine/core/EngineObject.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qel {

class Engine;
class FieldVisitor;
class SceneObject;
class Transform;

// Base of every behaviour attached to a scene object. The object owns its components
// (SceneObject::Add<T>() makes them); users keep Ref<T>. Main thread only.
//
// Hooks, each run by the engine inside its own catch (a throwing hook is written to the engine
// log with the component as context and only that call is lost):
// - OnWake: once, when the component first finds its object active in the hierarchy: at
//   Add<T>() on an active object, when an inactive object becomes active, or after a prefab or
//   scene instantiation has built and resolved its whole tree (in tree order).
// - OnEnabled / OnDisabled: each time the component becomes active-and-enabled / stops being
//   so (enabled flag, object activation, re-parenting under an inactive parent); OnEnabled
//   follows OnWake at once. OnDisabled also runs before OnDestroyed when the component was
//   enabled.
// - OnStart: once, in the start pass of the first frame in which the component is awake and
//   active-and-enabled, before its first OnFrame.
// - OnFrame: every frame while started and active-and-enabled, in the frame pass. Components
//   run in the order they were (re-)enabled after starting; that order is stable.
// - OnParentChanging / OnParentChanged: around Transform::SetParent, for every awake component
//   of the moved object and its descendants.
// - OnDestroyed: in the destroy pass, for components that woke.
// A component constructor runs before the component is attached: use OnWake for anything that
// needs the object, the scene or the engine.
class Component : public EngineObject {
public:
    ~Component() override;

    SceneObject& Owner() const { return *_owner; }
    Transform& GetTransform() const;
    Engine& GetEngine() const;

    bool Enabled() const { return _enabled; }
    // Takes effect at once: runs OnEnabled / OnDisabled when the active-and-enabled state
    // changes (and OnWake first when the object is active and the component never woke).
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // The first component of type T on the same object, or null.
    template <class T>
    T* Get() const;

    // The type's name without namespaces ("BoxCollider2D"), as prefabs name it.
    std::string_view TypeName() const;
    // "<TypeName> on '<object path>'".
    std::string DebugName() const override;

    // Starts a routine hosted by this component: it runs at once up to its first wait and then
    // in the routine pass of later frames. It stops when the component is destroyed, disabled
    // or its object deactivated (a component that has not woken or is not active-and-enabled
    // cannot start one: the call logs an engine error and returns an empty handle; OnWake may).
    RoutineHandle StartRoutine(Routine routine);
    // Stops every routine this component hosts.
    void StopAllRoutines();

    // Requests destruction of this component at the end of the frame.
    void Destroy();

    // Describes the authored fields once: prefab loading and the run-time inspector both go
    // through it. The base has none ("enabled" belongs to the component record itself).
    virtual void VisitFields(FieldVisitor& visitor);

protected:
    Component() = default;

    virtual void OnWake() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    virtual void OnParentChanging() {}
    virtual void OnParentChanged() {}

private:
    friend class SceneObject;
    friend class Engine;
    friend class Instantiation;
    friend class Transform;

    // For the engine's own component kinds (colliders, renderers, cameras): runs right before
    // OnEnabled (live) and right after OnDisabled (not live), so they join and leave the
    // engine's registries without relying on overrides calling their base.
    virtual void OnLiveStateChanged(bool /*live*/) {}

    SceneObject* _owner = nullptr; // the owning object, set when attached
    bool _enabled = true;
    bool _awake = false;
    bool _started = false;
    bool _live = false;            // OnEnabled ran without a matching OnDisabled
    bool _startQueued = false;     // waits in the engine's start queue
    std::int32_t _frameSlot = -1;  // index in the engine's frame list, -1 when not in it
    mutable std::string _typeName; // filled on first TypeName()
};

} // namespace qel

#include "engine/scene/SceneObject.h"

namespace qel {

template <class T>
T* Component::Get() const
{
    return _owner->Get<T>();
}

} // namespace qel
