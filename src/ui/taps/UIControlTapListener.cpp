/*
 * Keeps the control on the same object switched off until a click, and switches it off again after
 * deselection.
 */
#include "ui/taps/UIControlTapListener.h"

#include "engine/scene/SceneObject.h"

namespace qel {

void UIControlTapListener::OnEnabled()
{
    if (auto* control = Owner().Get<ISelectableControl>())
        control->SetInteractable(false);
}

void UIControlTapListener::Click()
{
    if (auto* control = Owner().Get<ISelectableControl>()) {
        control->SetInteractable(true);
        control->Select();
    }
}

void UIControlTapListener::OnDeselect()
{
    // A disabled listener starts no routine; OnEnabled switches the control off when it comes
    // back.
    if (IsActiveAndEnabled())
        StartRoutine(DisableNextFrame());
}

Routine UIControlTapListener::DisableNextFrame()
{
    co_await NextFrame{};
    if (auto* control = Owner().Get<ISelectableControl>())
        control->SetInteractable(false);
}

} // namespace qel
