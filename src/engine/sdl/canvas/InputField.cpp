/*
 * Edits a line of text from the input backend's per-frame strings. Committed characters go into
 * the stored text, while the composition is added just to what is shown, so ending the edit drops
 * it.
 */
#include "engine/sdl/canvas/InputField.h"

#include "engine/core/Engine.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/sdl/canvas/CanvasText.h"
#include "engine/sdl/canvas/RectTransform.h"
#include "engine/sdl/text/Utf8.h"

namespace qel {

void InputField::SetText(std::string text)
{
    _text = std::move(text);
    Show({});
}

void InputField::Select()
{
    if (!IsActiveAndEnabled() || !_interactable || _focused)
        return;
    _focused = true;
    const RectTransform* rect = Get<RectTransform>();
    GetEngine().InputBackend().SetTextInput(true, rect ? rect->ScreenRect() : Rect{});
}

void InputField::Deselect()
{
    if (!_focused)
        return;
    // Cleared first; the check above makes a second call, such as disabling an unfocused field, do
    // nothing.
    _focused = false;
    GetEngine().InputBackend().SetTextInput(false, {});
    Show({});
}

void InputField::OnFrame()
{
    if (!_focused)
        return;
    IInputBackend& input = GetEngine().InputBackend();
    bool ended = false;
    for (char c : input.inputString()) {
        if (ended)
            break;
        if (c == '\b')
            PopLastCodePoint(_text);
        else if (c == '\n' || c == '\r')
            ended = true;
        else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)
            _text.push_back(c);
    }
    if (ended) {
        // Deselect already shows the committed text, and input after the return is ignored: "ab",
        // return, "c" adds "ab".
        Deselect();
        return;
    }
    Show(input.compositionString());
}

void InputField::Show(const std::string& composition)
{
    if (CanvasText* text = _textComponent.Get())
        text->SetText(composition.empty() ? _text : _text + composition);
}

void InputField::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("text", _text);
    visitor.Field("textComponent", _textComponent);
}

} // namespace qel
