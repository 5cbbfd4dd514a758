#pragma once

#include "engine/core/EngineObject.h"

#include <memory>

namespace qel {

// A non-owning handle on something known by an interface (a tap listener, a tap layer) that
// may be an engine object or a plain object. For an engine object it tests false once that is
// destroyed, like Ref; a plain object's owner must unregister it before it goes away. Main
// thread only.
template <class T>
class InterfaceRef {
public:
    InterfaceRef() = default;
    InterfaceRef(T* target) : _target(target)
    {
        if (const auto* object = dynamic_cast<const EngineObject*>(target))
            _life = object->Life();
    }

    T* Get() const { return !_life || _life->target ? _target : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    // The address it was made from, alive or not.
    T* Address() const { return _target; }

private:
    T* _target = nullptr;
    std::shared_ptr<const detail::Liveness> _life; // null for a plain object
};

} // namespace qel
