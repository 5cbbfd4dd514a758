#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "ui/restrictions/TapControllerRestrictions.h"
#include "ui/taps/TapTypes.h"

namespace qel {

class TapController;

// A modal overlay that lets nothing else be tapped while it is the top tap layer and destroys
// its object at the release of a long press or a drag (End); a short tap leaves it. When it
// wakes it pushes itself on the current restrictions' layer stack and listens to every tap of
// the current dispatcher; a missing one is logged as an engine error and that registration
// skipped. Placed on overlay templates. Main thread only.
class DestroyOnTapEnd final : public Component,
                              public ITapListener,
                              public TapControllerRestrictions::ITapLayer {
public:
    double touchPriority = 0;

    void Click() override {}
    void TapEvent(TapHandlerEvent e, bool inDrag, float tapTime, glm::vec3 distanceFromStart) override;
    double TouchPriority() const override { return touchPriority; }
    bool IgnoreTouch() const override { return false; }
    // Only its own object (not its children).
    bool IsTapAllowed(const SceneObject& childObject) override;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnWake() override;
    void OnDestroyed() override;

private:
    Ref<TapControllerRestrictions> _restrictions; // where it pushed itself
    Ref<TapController> _taps;                     // where it listens
};

} // namespace qel
