#pragma once

#include "engine/scene/Component.h"
#include "foundation/core/Event.h"

#include <memory>

#include <glm/vec3.hpp>

namespace qel {

class IGameInput;

// The screen-wide horizontal swipe: once per touch, when the pointer has moved at least
// `minXthreshold` world units sideways and at most `maxYthreshold` up or down from where the
// touch began (tested in every held frame and in the release frame), it disables the tap
// dispatcher (so the press is Canceled) and raises OnSwipe with the world-space delta. The
// dispatcher is enabled again in the first frame without a touch, and when this is disabled.
// On a touch screen the release frame has no pointer; it tests the touch's last position.
// Reads TapController::current and the main camera each frame. Main thread only.
class SwipeController final : public Component {
public:
    float minXthreshold = 0;
    float maxYthreshold = 0;

    Event<glm::vec3> OnSwipe;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnWake() override;
    void OnFrame() override;
    void OnDisabled() override;

private:
    std::shared_ptr<IGameInput> _input; // from the service registry; null: never held
    bool _wasInTouch = false;
    glm::vec3 _touchStart{0.0f};
    bool _eventFired = false;
    glm::vec3 _lastPoint{0.0f}; // the world point of the latest frame with a pointer
};

} // namespace qel
