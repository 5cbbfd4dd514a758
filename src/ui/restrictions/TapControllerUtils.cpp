/*
 * Closes an object at a coming tap event without the caller having to keep anything. Each request
 * creates a closer that registers itself with the dispatcher, closes its object once and withdraws
 * its registrations. A static list owns the closers, and a later request clears out the spent
 * ones.
 */
#include "ui/restrictions/TapControllerUtils.h"

#include "engine/core/ObjectLog.h"
#include "engine/scene/SceneObject.h"
#include "ui/taps/TapController.h"

#include <memory>
#include <vector>

namespace qel {

namespace {

// Closers wait for a tap with no owner of their own; they live here until spent. Spent ones
// are freed at the next CloseOnEveryTap, never inside their own call.
std::vector<std::unique_ptr<TapControllerUtils::CloseOnEveryOtherTapImplementation>>& Closers()
{
    static std::vector<std::unique_ptr<TapControllerUtils::CloseOnEveryOtherTapImplementation>> closers;
    return closers;
}

} // namespace

void TapControllerUtils::CloseOnEveryTap(SceneObject& object, bool destroy, bool blockTapEvents)
{
    auto& closers = Closers();
    std::erase_if(closers, [](const auto& c) { return c->Spent(); });
    TapController* taps = TapController::current.Get();
    if (!taps) {
        ObjectLog::Error("No tap controller: the object will not close on the next tap", &object);
        return;
    }
    // Each closer is allocated separately because it registers its own address; when the vector
    // grows, only the pointers move.
    closers.push_back(std::make_unique<CloseOnEveryOtherTapImplementation>(*taps, object, destroy, blockTapEvents));
}

TapControllerUtils::CloseOnEveryOtherTapImplementation::CloseOnEveryOtherTapImplementation(
    TapController& taps, SceneObject& object, bool destroy, bool block)
    : _taps(taps), _object(object), _destroy(destroy), _block(block)
{
    if (_block)
        taps.AddFilter(TapFilter::Of<&CloseOnEveryOtherTapImplementation::RejectAll>(*this));
    taps.AddGlobalListener(*this);
}

bool TapControllerUtils::CloseOnEveryOtherTapImplementation::Spent() const
{
    // A dispatcher that is gone sends no more events, so its closer can be freed without having
    // closed anything.
    return _closed || !_taps;
}

void TapControllerUtils::CloseOnEveryOtherTapImplementation::TapEvent(TapHandlerEvent e, bool, float, glm::vec3)
{
    if (_closed || (e != TapHandlerEvent::Start && e != TapHandlerEvent::End && e != TapHandlerEvent::Canceled))
        return;
    // Set before the object is touched, so an event arriving during the closing is ignored instead
    // of closing twice.
    _closed = true;
    if (SceneObject* object = _object.Get()) {
        if (_destroy)
            object->Destroy();
        else
            object->SetActive(false);
    }
    _object.Reset();
    // Reached even when the object was already destroyed elsewhere, so a blocking closer still
    // lifts its filter.
    if (TapController* taps = _taps.Get()) {
        taps->RemoveGlobalListener(*this);
        if (_block)
            taps->RemoveFilter(TapFilter::Of<&CloseOnEveryOtherTapImplementation::RejectAll>(*this));
    }
}

} // namespace qel
