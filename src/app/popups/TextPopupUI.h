#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace qel {

class SceneObject;

// A popup of one text and an OK button (the boot's error popup). The button runs the stored
// callback, when there is one, and then closes the popup (destroys its object). Main thread
// only.
class TextPopupUI final : public Component {
public:
    using OkClick = std::function<void(TextPopupUI&)>;

    Ref<SceneObject> text;   // carries an ITextComponent
    Ref<SceneObject> button; // carries a kit Button

    // Shows `message` and stores the callback (may be empty).
    void Setup(const std::string& message, OkClick onOkClick);
    // What the button does.
    void OkClicked();

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnWake() override;

private:
    OkClick _onOkClick;
    bool _closing = false;
};

} // namespace qel
