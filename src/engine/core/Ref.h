#pragma once

#include "engine/core/EngineObject.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace qel {

// Use of a handle whose target is gone (or was never set).
class MissingReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A non-owning handle on an engine object (a SceneObject or a Component). It tests false once
// the target has been destroyed, so "a destroyed object counts as none" holds everywhere a
// handle is read: static "current" services, the targets of tweens and routines, references
// authored in prefabs. Copyable and cheap; main thread only, like the objects.
//
// `->` and `*` on an empty or dead handle throw MissingReferenceError (a frame hook that does so
// loses that hook only). `Get()` returns null instead.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // (A component may hold a Ref to its own, still incomplete, type: the check waits for use.)
    Ref(T* target) : _target(target), _life(target ? target->Life() : nullptr)
    {
        static_assert(std::is_base_of_v<EngineObject, T>, "Ref<T> points at engine objects");
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : _target(other.Get()), _life(_target ? other.Life() : nullptr)
    {
    }

    // The handle of the same target as a U, empty when the target is not a U (or is gone).
    template <class U>
    Ref<U> As() const
    {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    explicit operator bool() const { return _life && _life->target != nullptr; }
    T* Get() const { return *this ? _target : nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    void Reset() { *this = Ref(); }

    // Two handles are equal when they name the same object, alive or not. Comparing with
    // nullptr tests liveness: a dead handle equals nullptr.
    template <class U>
    bool operator==(const Ref<U>& other) const
    {
        return _life == other.Life();
    }
    bool operator==(std::nullptr_t) const { return !*this; }

    const std::shared_ptr<const detail::Liveness>& Life() const { return _life; }

private:
    T& Checked() const
    {
        if (!*this) {
            throw MissingReferenceError(_life ? "The object of this reference has been destroyed"
                                              : "The reference is not set");
        }
        return *_target;
    }

    T* _target = nullptr;
    std::shared_ptr<const detail::Liveness> _life;
};

} // namespace qel
