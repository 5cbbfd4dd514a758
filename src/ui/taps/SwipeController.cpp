/*
 * Watches one touch at a time, from its first held frame to the frame of its release, and raises a
 * swipe when the movement fits the thresholds. It works in world units, converting the
 * dispatcher's screen position through the main camera, and switches the dispatcher off for the
 * rest of a touch that became a swipe.
 */
#include "ui/taps/SwipeController.h"

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/prefabs/FieldVisitor.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/IGameInput.h"
#include "ui/taps/TapController.h"

#include <cmath>

namespace qel {

void SwipeController::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("minXthreshold", minXthreshold);
    visitor.Field("maxYthreshold", maxYthreshold);
}

void SwipeController::OnWake()
{
    const GameContext& context = GameContext::Instance();
    if (context.Has<IGameInput>())
        _input = context.GetShared<IGameInput>();
}

void SwipeController::OnFrame()
{
    TapController* taps = TapController::current.Get();
    const Camera* camera = GetEngine().MainCamera();
    if (!taps || !camera)
        return;
    const bool held = _input && (_input->mousePresent() ? _input->GetMouseButton(0) : _input->touchCount() > 0);
    // A lifted finger leaves no pointer: the release frame tests where the touch last was, not
    // the screen origin.
    const bool pointer = _input && (_input->mousePresent() || _input->touchCount() > 0);
    const glm::vec3 point = pointer ? camera->ScreenToWorldPoint(taps->GetFirstTouchPosition()) : _lastPoint;
    _lastPoint = point;

    if (!held) {
        taps->SetEnabled(true);
        // A touch that has just ended goes on to one last test; with no touch in the frame before
        // there is nothing to test.
        if (!_wasInTouch)
            return;
    } else if (!_wasInTouch) {
        _touchStart = point;
        _eventFired = false;
        _wasInTouch = true;
        return;
    }

    const glm::vec3 delta = point - _touchStart;
    // With thresholds 2 and 1, a delta of (2.5, 0.5) fires and (2.5, 1.5) does not, though the
    // same touch can still fire later if it comes back within the height limit.
    if (!_eventFired && std::abs(delta.x) >= minXthreshold && std::abs(delta.y) <= maxYthreshold) {
        _eventFired = true;
        taps->SetEnabled(false);
        OnSwipe.Raise(delta);
    }
    _wasInTouch = held;
}

void SwipeController::OnDisabled()
{
    if (TapController* taps = TapController::current.Get())
        taps->SetEnabled(true);
}

} // namespace qel
