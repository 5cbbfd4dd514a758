/*
 * Turns tap events into scroll updates for whichever scroller type owns the listener, telling it
 * whether the scroll was already under way.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/session/EngineUtilities.h"
#include "ui/scrolling/ScrollSupport.h"
#include "ui/taps/TapController.h"

namespace qel {

template <class Scroller>
void DragScrollListener<Scroller>::Attach()
{
    // A repeated Attach first leaves the earlier controller, so the listener is not registered
    // twice.
    Detach();
    _joined = TapController::current;
    if (TapController* taps = _joined.Get())
        taps->AddGlobalListener(*this);
}

template <class Scroller>
void DragScrollListener<Scroller>::Detach()
{
    if (TapController* taps = _joined.Get())
        taps->RemoveGlobalListener(*this);
    _joined.Reset();
}

template <class Scroller>
void DragScrollListener<Scroller>::TapEvent(TapHandlerEvent, bool, float, glm::vec3 distanceFromStart)
{
    TapController* taps = TapController::current.Get();
    const auto* top = taps ? dynamic_cast<const Component*>(taps->TopMost()) : nullptr;
    if (top && EngineUtilities::IsParentOf(_scroller.Owner(), &top->Owner())) {
        // The first event over the scroller passes false, so its offset only becomes the baseline
        // and causes no jump in speed.
        _scroller.UpdateScroll(distanceFromStart, _inScroll);
        _inScroll = true;
    } else {
        _inScroll = false;
    }
}

} // namespace qel
