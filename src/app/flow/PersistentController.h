#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/session/GameSession.h"

namespace qel {

// Base of the feature controllers that live for the whole run, one per T (T derives from
// PersistentController<T>). The first instance to wake keeps its object across scene loads,
// becomes Current and runs Init; a later copy (the next load of a scene that holds one)
// destroys its own object and does nothing more. Owned by its object; main thread only.
template <class T>
class PersistentController : public Component {
public:
    // The live instance, or null.
    static T* Current() { return _current.Get(); }

protected:
    virtual void Init() {}

    void OnWake() override
    {
        if (_current) {
            Owner().Destroy();
            return;
        }
        GameSession::PreserveOnLoad(Owner());
        _current = Ref<T>(static_cast<T*>(this));
        Init();
    }

    void OnDestroyed() override
    {
        if (_current.Get() == static_cast<T*>(this))
            _current = nullptr;
    }

private:
    static inline Ref<T> _current;
};

} // namespace qel
