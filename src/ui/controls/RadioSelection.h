#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "ui/controls/ToggleButton.h"

namespace qel {

class RadioButton;

// The group of the radio buttons below it: at most one is checked, the current selection.
class RadioSelection final : public Component {
public:
    RadioButton* CurrentSelection() const { return currentSelection.Get(); }
    // Unchecks the current selection, checks `newSelection` unless it is null, and keeps it
    // (null leaves nothing selected).
    void SetSelection(RadioButton* newSelection);

private:
    Ref<RadioButton> currentSelection;
};

// A toggle of a RadioSelection (the nearest on its object or a parent, found when it
// initializes): a click selects it; a click on the selected one keeps it selected.
class RadioButton final : public ToggleButton {
public:
    void Initialize() override;
    void Click() override;

private:
    friend class RadioSelection;
    Ref<RadioSelection> _selection;
};

} // namespace qel
