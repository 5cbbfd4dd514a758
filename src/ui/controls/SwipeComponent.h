#pragma once

#include "engine/scene/Component.h"
#include "foundation/core/Event.h"
#include "ui/taps/TapTypes.h"

namespace qel {

// A swipe area: a press on it that moves more than `horizontalThreshold` pixels sideways
// before it has moved more than `verticalThreshold` up or down and before `timeThreshold`
// seconds raises OnRight or OnLeft, at most once per press. Main thread only.
class SwipeComponent final : public Component, public ITapListener {
public:
    double touchPriority = 0;
    float horizontalThreshold = 3;
    float verticalThreshold = 0.5f;
    float timeThreshold = 0.2f;

    Event<> OnLeft;
    Event<> OnRight;

    void Click() override {}
    void TapEvent(TapHandlerEvent e, bool inDrag, float tapTime, glm::vec3 distanceFromStart) override;
    double TouchPriority() const override { return touchPriority; }
    bool IgnoreTouch() const override { return false; }

    void VisitFields(FieldVisitor& visitor) override;

private:
    bool _swiping = false;
};

} // namespace qel
