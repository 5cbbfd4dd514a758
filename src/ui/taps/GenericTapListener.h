#pragma once

#include "engine/scene/Component.h"
#include "ui/taps/TapTypes.h"

#include <functional>

namespace qel {

// The stock tap listener: runs its click action on a click, and on the End of a long press
// released without a drag while it is still the dispatcher's TopMost. The base of buttons,
// tooltips and scroll areas. Main thread only.
class GenericTapListener : public Component, public ITapListener {
public:
    using Action = std::function<void()>;
    // Receives the click action and decides when to run it (the tutorial routes clicks of its
    // controls through its gate this way).
    using Dispatcher = std::function<void(const Action& clickEvent)>;

    // The click action; the owning screen sets it when it wakes (setting replaces the last one).
    Action ClickEvent;
    Dispatcher CustomClickDispatcher;

    void Click() override;
    void TapEvent(TapHandlerEvent e, bool inDrag, float tapTime, glm::vec3 distanceFromStart) override;
    double TouchPriority() const override { return _touchPriority; }
    void SetTouchPriority(double priority) { _touchPriority = priority; }
    bool IgnoreTouch() const override { return _ignoreTouch; }
    void SetIgnoreTouch(bool ignore) { _ignoreTouch = ignore; }

    // Through CustomClickDispatcher when set (even with no click action), else the action.
    void DispatchClickEvent();
    // Not dragged, and the dispatcher's TopMost.
    bool WillTriggerClick() const;

    // "touchPriority", "ignoreTouch".
    void VisitFields(FieldVisitor& visitor) override;

protected:
    // Keeps the inDrag flag of a tap event without the End handling (for subclasses that
    // refuse a click).
    void RecordInDrag(bool inDrag) { _inDrag = inDrag; }

private:
    double _touchPriority = 0;
    bool _ignoreTouch = false;
    bool _inDrag = false; // of the latest tap event
};

} // namespace qel
