#pragma once

namespace qel {

// A canvas control that takes focus (a text field), as its tap listener drives it: an
// interface beside the control's component. Main thread only.
class ISelectableControl {
public:
    virtual ~ISelectableControl() = default;
    virtual void SetInteractable(bool interactable) = 0;
    virtual void Select() = 0;
};

} // namespace qel
