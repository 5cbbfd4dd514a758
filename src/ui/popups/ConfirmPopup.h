#pragma once

#include "engine/core/Ref.h"
#include "ui/widgets/DirtyWindow.h"

#include <functional>
#include <string>

namespace qel {

class Button;
class SceneObject;

// The data of a ConfirmPopup (either action may be empty).
struct ConfirmPopupData {
    std::string title;
    std::string message;
    std::string confirmLabel;
    std::string cancelLabel;
    std::function<void()> confirm;
    std::function<void()> cancel;
};

// The standard confirmation: a title, a message and two buttons. Either button runs its action
// (when set) and then closes the popup, so a window the action opens is on top once the
// confirmation has gone. Empty labels keep the template's button texts. Opened through
// WindowsUI::Confirmation / DangerConfirmation.
class ConfirmPopup final : public DirtyWindow<ConfirmPopupData> {
public:
    using Data = ConfirmPopupData;

    void VisitFields(FieldVisitor& visitor) override;

    Ref<SceneObject> titleField;   // carries an ITextComponent
    Ref<SceneObject> messageField; // carries an ITextComponent
    Ref<Button> confirmButton;
    Ref<Button> cancelButton;

protected:
    void OnWake() override;
    void Validate() override;

private:
    void Press(bool confirmed);
};

} // namespace qel
