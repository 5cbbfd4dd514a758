#pragma once

#include <functional>

namespace qel {

class ITapListener;

// A filter of the tap dispatcher: a predicate over a candidate listener, identified by its
// owner and its operation (a member function), so that registering the same pair twice keeps
// one entry and removing needs the same pair. Non-owning: the owner removes its filter before
// it goes away.
//
//   controller.AddFilter(TapFilter::Of<&TapControllerRestrictions::TapFilter>(*this));
class TapFilter {
public:
    template <auto Method, class T>
    static TapFilter Of(T& owner)
    {
        return TapFilter(&owner, &Call<Method, T>);
    }

    // True when the listener may be found under the pointer.
    bool Accepts(ITapListener& listener) const { return _op(_owner, listener); }

    bool operator==(const TapFilter& other) const { return _owner == other._owner && _op == other._op; }

private:
    using Op = bool (*)(void* owner, ITapListener& listener);

    TapFilter(void* owner, Op op) : _owner(owner), _op(op) {}

    // One instantiation per (type, member), so its address names the operation.
    template <auto Method, class T>
    static bool Call(void* owner, ITapListener& listener)
    {
        return std::invoke(Method, *static_cast<T*>(owner), listener);
    }

    void* _owner; // the registering object; outlives the registration
    Op _op;
};

} // namespace qel
