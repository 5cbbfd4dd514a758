#pragma once

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

#include <cstddef>
#include <functional>
#include <list>
#include <vector>

namespace qel {

class Component;
class SceneObject;
class Transform;

// The element ring behind every carousel, whatever its data: one element object per anchor slot
// in slot order, the first and the last slot hidden wings, one-step rolls animated with a
// parallel move and scale over `tweenTime`, and the disposal of dropped elements once their
// animation has ended. The carousel component that owns the ring hosts its routines and makes
// its elements (the objects belong to the scene under the carousel's container). Main thread only.
class CarouselRing {
public:
    // Makes one element object under the carousel's container; null when it cannot.
    using ElementFactory = std::function<SceneObject*()>;

    CarouselRing(Component& host, ElementFactory factory) : _host(host), _factory(std::move(factory)) {}
    CarouselRing(const CarouselRing&) = delete;
    CarouselRing& operator=(const CarouselRing&) = delete;

    // One element per slot of `positions`, placed on its anchor; the wings inactive.
    void Build(const std::vector<Ref<SceneObject>>& positions);
    // The element of each slot, left to right (a slot whose element could not be made holds null).
    const std::list<Ref<SceneObject>>& Elements() const { return _elements; }
    // Drops the left wing, adds a new right wing (inactive).
    void ShiftLeft(const std::vector<Ref<SceneObject>>& positions);
    // Drops the right wing, adds a new left wing (inactive).
    void ShiftRight(const std::vector<Ref<SceneObject>>& positions);
    // Restarts every element's animation towards its slot's anchor: visible slots show their
    // element at once, an active element that reached a wing is hidden when it arrives.
    void Roll(const std::vector<Ref<SceneObject>>& positions, float tweenTime);
    // Some element of the ring is animated (elements waiting for disposal do not count).
    bool IsTweening() const;
    // Destroys at once every dropped element still waiting for its animation to end. The host
    // calls it when it goes to sleep: its disposal routines stop there and would leave those
    // elements behind under the container for good.
    void DisposePendingNow();

private:
    Ref<SceneObject> Make(const std::vector<Ref<SceneObject>>& positions, std::size_t slot);
    void Dispose(Ref<SceneObject> element);
    Routine DisposeWhenStill(Ref<SceneObject> element);

    Component& _host; // the carousel, which owns this ring
    ElementFactory _factory;
    std::list<Ref<SceneObject>> _elements;
    std::vector<Ref<SceneObject>> _disposing; // dropped, destroyed once their animation ends
};

} // namespace qel
