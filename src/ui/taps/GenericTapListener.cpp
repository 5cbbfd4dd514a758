/*
 * Runs a click action on two paths: Click dispatches it at once, while the End of a tap event must
 * first pass WillTriggerClick.
 */
#include "ui/taps/GenericTapListener.h"

#include "engine/prefabs/FieldVisitor.h"
#include "ui/taps/TapController.h"

namespace qel {

void GenericTapListener::Click()
{
    DispatchClickEvent();
}

void GenericTapListener::TapEvent(TapHandlerEvent e, bool inDrag, float, glm::vec3)
{
    // Stored before the test below, which reads it.
    _inDrag = inDrag;
    if (e == TapHandlerEvent::End && WillTriggerClick())
        DispatchClickEvent();
}

void GenericTapListener::DispatchClickEvent()
{
    if (CustomClickDispatcher)
        CustomClickDispatcher(ClickEvent);
    else if (ClickEvent)
        ClickEvent();
}

bool GenericTapListener::WillTriggerClick() const
{
    const TapController* controller = TapController::current.Get();
    // The dispatcher searches again before it handles a release, so a long press let go over
    // another listener gives no click.
    return !_inDrag && controller && controller->TopMost() == this;
}

void GenericTapListener::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("touchPriority", _touchPriority);
    visitor.Field("ignoreTouch", _ignoreTouch);
}

} // namespace qel
