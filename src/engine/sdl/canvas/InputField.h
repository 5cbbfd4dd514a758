#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/sdl/canvas/CanvasText.h"
#include "engine/views/ISelectableControl.h"
#include "engine/views/ITextInput.h"

#include <string>

namespace qel {

// A single-line text field of the canvas: shows its text in `textComponent` and, while
// selected, takes the text typed through the input backend (text input on, with the input
// method's composition shown after the text until it is committed). Backspace removes the last
// code point; return ends editing (deselects). Selection comes from a tap listener; disabling
// the field deselects it. A field that is not interactable (ISelectableControl, as the UI's tap
// listener switches it) does not start editing. Main thread only.
class InputField : public Component, public ISelectableControl, public ITextInput {
public:
    const std::string& Text() const { return _text; }
    // Sets the text and shows it.
    void SetText(std::string text);
    CanvasText* TextComponent() const { return _textComponent.Get(); }
    void SetTextComponent(CanvasText* text) { _textComponent = text; }

    bool IsFocused() const { return _focused; }
    // Starts editing: text input on at the field's screen rectangle. Nothing while inactive.
    void Select() override;
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) override { _interactable = interactable; }
    // Ends editing (text input off); the composition in progress is dropped.
    void Deselect();

    const std::string& InputText() const override { return _text; }
    void SetInputText(std::string text) override { SetText(std::move(text)); }
    void Focus() override { Select(); }

    // "text", "textComponent".
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnFrame() override;
    void OnDisabled() override { Deselect(); }
    void OnWake() override { Show({}); }

private:
    void Show(const std::string& composition);

    std::string _text;
    Ref<CanvasText> _textComponent;
    bool _focused = false;
    bool _interactable = true;
};

} // namespace qel
