#pragma once

#include "engine/core/Ref.h"
#include "ui/popups/NameChangePopupData.h"
#include "ui/widgets/DirtyWindow.h"

namespace qel {

class Button;
class SceneObject;

// The name change: a text field that starts with the preset name and focuses shortly after the
// popup shows, and an OK button that hands the text to the handler. A refused name shows the
// handler's error and keeps the popup; an accepted one closes it. Closed any other way (back,
// close, a new screen), it calls the handler once with none. Opened by WindowsUI::ShowChangeNick.
// Main thread only.
class NameChangePopupUI final : public DirtyWindow<NameChangePopupData> {
public:
    using Data = NameChangePopupData;
    static constexpr float FOCUS_DELAY = 0.05f;

    void VisitFields(FieldVisitor& visitor) override;

    Ref<Button> ButtonOK;
    Ref<SceneObject> InputField; // carries an ITextInput

protected:
    void OnWake() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void Validate() override;

private:
    void Ok();

    bool _nameSet = false;
};

} // namespace qel
