/*
 * Recognises a quick sideways swipe by testing each Pressed event of a touch until it succeeds or
 * fails.
 */
#include "ui/controls/SwipeComponent.h"

#include "engine/prefabs/FieldVisitor.h"

#include <cmath>

namespace qel {

void SwipeComponent::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("touchPriority", touchPriority);
    visitor.Field("horizontalThreshold", horizontalThreshold);
    visitor.Field("verticalThreshold", verticalThreshold);
    visitor.Field("timeThreshold", timeThreshold);
}

void SwipeComponent::TapEvent(TapHandlerEvent e, bool, float tapTime, glm::vec3 distance)
{
    switch (e) {
    case TapHandlerEvent::Start:
        _swiping = true;
        break;
    case TapHandlerEvent::Pressed:
        if (!_swiping)
            break;
        // Failure is tested first: with the default limits, a move of (4, 0.6) after 0.1 s is
        // rejected, while (4, 0.3) raises OnRight.
        if (std::abs(distance.y) > verticalThreshold || tapTime > timeThreshold) {
            _swiping = false; // too slanted or too slow
        } else if (std::abs(distance.x) > horizontalThreshold) {
            // Cleared before raising, so later Pressed events of the same touch raise nothing
            // more.
            _swiping = false;
            if (distance.x > 0)
                OnRight.Raise();
            else
                OnLeft.Raise();
        }
        break;
    case TapHandlerEvent::End:
        _swiping = false;
        break;
    case TapHandlerEvent::DragStart:
    case TapHandlerEvent::Canceled:
        break;
    }
}

} // namespace qel
