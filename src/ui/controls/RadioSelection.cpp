/*
 * Keeps one radio button of a group checked by sending each button's click to the shared
 * selection.
 */
#include "ui/controls/RadioSelection.h"

#include "engine/scene/SceneObject.h"

namespace qel {

void RadioSelection::SetSelection(RadioButton* newSelection)
{
    // Unchecking comes first, so selecting the current button again leaves it checked.
    if (RadioButton* old = currentSelection.Get())
        old->SetIsChecked(false);
    if (newSelection)
        newSelection->SetIsChecked(true);
    currentSelection = newSelection;
}

void RadioButton::Initialize()
{
    ToggleButton::Initialize();
    _selection = Owner().GetInParent<RadioSelection>();
}

void RadioButton::Click()
{
    if (RadioSelection* selection = _selection.Get())
        selection->SetSelection(this);
}

} // namespace qel
