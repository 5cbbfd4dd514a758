#pragma once

#include "engine/views/ISelectableControl.h"
#include "ui/taps/GenericTapListener.h"

namespace qel {

// Hands a tap on to the canvas control on its object, which otherwise stays non-interactive so
// that it reacts only through the dispatcher: a click makes it interactive and selects it; a
// long press released over it runs the click action instead. When the control is deselected
// (OnDeselect, from the control) it turns non-interactive again a frame later. Main thread only.
class UIControlTapListener final : public GenericTapListener {
public:
    void Click() override;
    void OnDeselect();

protected:
    void OnEnabled() override;

private:
    Routine DisableNextFrame();
};

} // namespace qel
