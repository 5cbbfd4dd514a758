/*
 * Reports clicks and finished taps together with the scene path of the control that received them.
 * A coroutine waits for a tap controller to exist and then registers a global listener with it.
 * The listener's callbacks look up the current control at the time of the event, and the
 * destructor undoes the registration.
 */
#include "devtools/stats/TapControllerStats.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "foundation/core/Statistics.h"
#include "ui/taps/TapController.h"

#include <vector>

namespace qel {

namespace {

std::string CurrentPath()
{
    TapController* taps = TapController::current.Get();
    return TapControllerStats::ControlPath(taps ? taps->CurrentListener() : nullptr);
}

} // namespace

// Walks from the component's object up to the root, then joins the names from the root down with a
// dot after each: Button under Panel under Root gives "Root.Panel.Button.". A null listener, or
// one that is not a Component, gives an empty path.
std::string TapControllerStats::ControlPath(const ITapListener* listener)
{
    const auto* component = dynamic_cast<const Component*>(listener);
    if (!component)
        return {};
    std::vector<const std::string*> names;
    for (const Transform* t = &component->Owner().GetTransform(); t; t = t->Parent())
        names.push_back(&t->Owner().Name());
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        path += **it;
        path += '.';
    }
    return path;
}

void TapControllerStats::TapControllerListener::Click()
{
    Statistics::SendBig(CLICK_EVENT_NAME, CurrentPath());
}

void TapControllerStats::TapControllerListener::TapEvent(TapHandlerEvent e, bool inDrag, float tapTime, glm::vec3)
{
    if (e != TapHandlerEvent::End)
        return;
    // to_string writes six decimals, so the zeros are cut first and then a bare point: 0.25 goes
    // from "0.250000" to "0.25", and 10 from "10.000000" through "10." to "10".
    std::string seconds = std::to_string(tapTime);
    while (seconds.size() > 1 && seconds.back() == '0')
        seconds.pop_back();
    if (!seconds.empty() && seconds.back() == '.')
        seconds.pop_back();
    Statistics::SendBig(TAP_EVENT_NAME, CurrentPath(), {inDrag ? "True" : "False", seconds});
}

void TapControllerStats::OnStart()
{
    // The component is passed as a parameter because a coroutine copies its parameters into its
    // frame; a capture would live in the temporary lambda, which is gone by the time the wait
    // ends.
    StartRoutine([](TapControllerStats* self) -> Routine {
        co_await WaitUntil{[] { return static_cast<bool>(TapController::current); }};
        self->_listener = std::make_unique<TapControllerListener>();
        // Remembered so that the destructor unregisters from this same controller, even if
        // `current` has changed since.
        self->_registeredWith = TapController::current;
        self->_registeredWith.Get()->AddGlobalListener(*self->_listener);
    }(this));
}

TapControllerStats::~TapControllerStats()
{
    // The listener goes with this component: it leaves the dispatcher first when that still lives.
    if (TapController* taps = _registeredWith.Get())
        taps->RemoveGlobalListener(*_listener);
}

} // namespace qel
