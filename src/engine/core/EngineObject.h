#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace qel {

class EngineObject;

namespace detail {
// The liveness record every engine object shares with the handles that point at it. The
// object owns its record; handles keep it (not the object) alive, so a handle can still ask
// after the object is gone.
struct Liveness {
    EngineObject* target = nullptr; // null once the object is destroyed
};
} // namespace detail

// Base of everything a scene owns and users point at: scene objects and components. Not
// copyable or movable (handles and the scene refer to its address). Main thread only.
//
// An object is alive from construction until the engine's destroy pass completes its
// destruction; `Destroy` requests only mark it (IsDestroying) and it stays usable until then.
class EngineObject {
public:
    EngineObject();
    virtual ~EngineObject();
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

    // False once the destroy pass has completed this object's destruction (handles go dead at
    // that moment). Only handles can observe the false state.
    bool IsAlive() const { return _life->target != nullptr; }
    // True from the Destroy request until the object is gone.
    bool IsDestroying() const { return _destroying; }

    // Text naming the object in logs: a component gives "Type on 'Root/Child'", an object its
    // path in the scene.
    virtual std::string DebugName() const = 0;

    // The record handles share (Ref).
    const std::shared_ptr<const detail::Liveness>& Life() const { return _lifeView; }

protected:
    // Called by the destroy pass when destruction completes: handles see the object as dead.
    void MarkDead() { _life->target = nullptr; }
    void MarkDestroying() { _destroying = true; }

private:
    friend class Engine;
    std::shared_ptr<detail::Liveness> _life;
    std::shared_ptr<const detail::Liveness> _lifeView; // the same record, read-only for handles
    bool _destroying = false;
};

} // namespace qel
