/*
 * Registers an overlay with the tap restrictions and the tap dispatcher when it wakes, and
 * withdraws from both when it is destroyed, which its own End event brings about.
 */
#include "ui/restrictions/DestroyOnTapEnd.h"

#include "engine/core/ObjectLog.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "ui/taps/TapController.h"

namespace qel {

void DestroyOnTapEnd::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("touchPriority", touchPriority);
}

void DestroyOnTapEnd::OnWake()
{
    if (TapControllerRestrictions* restrictions = TapControllerRestrictions::Current().Get()) {
        restrictions->AddAllowedLayer(*this);
        // Remembers the instance actually used, because another one may be current by the time the
        // overlay is destroyed.
        _restrictions = restrictions;
    } else {
        ObjectLog::Error("No tap restrictions: the overlay does not block taps", this);
    }
    if (TapController* taps = TapController::current.Get()) {
        taps->AddGlobalListener(*this);
        _taps = taps;
    } else {
        ObjectLog::Error("No tap controller: the overlay does not close at the end of a tap", this);
    }
}

void DestroyOnTapEnd::OnDestroyed()
{
    // Either reference can be empty here, because its registration was skipped or because the
    // other side was destroyed first; that removal then has nothing to do.
    if (TapController* taps = _taps.Get())
        taps->RemoveGlobalListener(*this);
    if (TapControllerRestrictions* restrictions = _restrictions.Get())
        restrictions->RemoveAllowedLayer(*this);
}

void DestroyOnTapEnd::TapEvent(TapHandlerEvent e, bool, float, glm::vec3)
{
    if (e == TapHandlerEvent::End)
        Owner().Destroy();
}

bool DestroyOnTapEnd::IsTapAllowed(const SceneObject& childObject)
{
    return &childObject == &Owner();
}

} // namespace qel
