#pragma once

#include "engine/core/Ref.h"
#include "ui/windows/SimpleWindow.h"

#include <string>

namespace qel {

class Button;
class SceneObject;

// Shown while a match search runs: the time searched so far as "mm:ss" (the minutes wrap after
// 59) and a cancel button that is enabled while the search may be cancelled (IFindMatchControl
// from the registry; disabled without one). Cancel asks the flow to stop searching; the flow
// closes the popup with every window when its state changes. Main thread only.
class OpponentSearchPopupUI final : public SimpleWindow {
public:
    // "mm:ss" of the minutes and seconds parts of `seconds` (negative: "00:00").
    static std::string FormatElapsed(double seconds);

    void VisitFields(FieldVisitor& visitor) override;

    Ref<Button> ButtonCancel;
    Ref<SceneObject> TimeText; // carries an ITextComponent

protected:
    void OnWake() override;
    void OnEnabled() override;
    void OnFrame() override;

private:
    void Redraw();

    double _startTime = -1; // engine time when shown; negative before
};

} // namespace qel
