#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace qel {

class SceneObject;

// The events of one press, in the order the dispatcher sends them.
enum class TapHandlerEvent : std::int32_t {
    Start = 0,     // the primary button went down (tap time 0, zero distance)
    Pressed = 1,   // every held frame, the frame of Start included
    DragStart = 2, // instead of Pressed, once, in the first held frame more than 50 px away
    End = 3,       // release after a long press or a drag
    Canceled = 4,  // the dispatcher was disabled
};

// Listener priorities of the stock controls; the highest wins.
struct TapPriority {
    static constexpr double Normal = 0;
    static constexpr double High = 1;
    static constexpr double Topmost = 2;
};

// Everything that can be tapped. A listener found under the pointer is a component of the hit
// object (the first component of the object that implements this); global listeners may also be
// plain objects, owned by whoever registers them. Main thread only.
class ITapListener {
public:
    virtual ~ITapListener() = default;
    // A short tap without a drag ended on this listener.
    virtual void Click() = 0;
    // `tapTime`: seconds since the press; `distanceFromStart`: pointer minus press position, in
    // screen pixels, z 0.
    virtual void TapEvent(TapHandlerEvent e, bool inDrag, float tapTime, glm::vec3 distanceFromStart) = 0;
    virtual double TouchPriority() const = 0;
    // True hides the listener from the search under the pointer.
    virtual bool IgnoreTouch() const = 0;
};

// Finds the objects under a screen point (pixels, origin bottom left, z 0).
class IRaycaster {
public:
    virtual ~IRaycaster() = default;
    // Appends the objects under `screenPoint` to `addTo`. Allocates nothing once `addTo` has
    // grown to its working size.
    virtual void PerformRaycast(glm::vec3 screenPoint, std::vector<SceneObject*>& addTo) = 0;
};

} // namespace qel
