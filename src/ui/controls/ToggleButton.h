#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "ui/taps/TapTypes.h"

namespace qel {

// A two-state control: a click flips the state, which shows or hides its direct child "Check".
// There is no click event: owners read IsChecked. Priority High. The state set on the template
// is shown when it wakes. Main thread only.
class ToggleButton : public Component, public ITapListener {
public:
    bool IsChecked() const { return _isToggle; }
    // Sets the state at once.
    void SetIsChecked(bool checked) { Apply(checked); }

    // Finds "Check" and shows the current state; runs when it wakes.
    virtual void Initialize();

    void Click() override;
    void TapEvent(TapHandlerEvent, bool, float, glm::vec3) override {}
    double TouchPriority() const override { return TapPriority::High; }
    bool IgnoreTouch() const override { return false; }

    // "isToggle".
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnWake() override { Initialize(); }
    void Apply(bool checked);

private:
    Ref<SceneObject> _check;
    bool _isToggle = false;
};

// A toggle that stands alone.
class CheckBox final : public ToggleButton {};

} // namespace qel
