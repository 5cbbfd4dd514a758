#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <string>

namespace qel {

// A panel that shows a text and hides itself while the text is empty (unless alwaysEnabled).
// Its text field is the first ITextComponent on its object or below, found when it wakes.
// Main thread only.
class TextPanelUI final : public Component {
public:
    bool alwaysEnabled = false;

    const std::string& Text() const { return _text; }
    void SetText(std::string text);

    // "alwaysEnabled", "text".
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnWake() override;

private:
    Ref<Component> _textField; // a component that is an ITextComponent
    std::string _text;
};

} // namespace qel
