/*
 * Keeps a stored text, the field that draws it and the active state of the owning object in step;
 * waking replays the stored text through the setter.
 */
#include "ui/progress/TextPanelUI.h"

#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/ITextComponent.h"

namespace qel {

void TextPanelUI::SetText(std::string text)
{
    _text = std::move(text);
    auto* field = dynamic_cast<ITextComponent*>(_textField.Get());
    if (_text.empty()) {
        if (field)
            field->SetText({});
        if (!alwaysEnabled)
            Owner().SetActive(false);
        return;
    }
    Owner().SetActive(true);
    if (field)
        field->SetText(_text);
}

void TextPanelUI::OnWake()
{
    if (auto* field = Owner().GetInChildren<ITextComponent>(true))
        _textField = dynamic_cast<Component*>(field);
    if (!alwaysEnabled)
        Owner().SetActive(false);
    // Runs after the field has been looked up, so a text loaded earlier reaches it; a non-empty
    // one also reactivates the object switched off just above.
    SetText(_text);
}

void TextPanelUI::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("alwaysEnabled", alwaysEnabled);
    visitor.Field("text", _text);
}

} // namespace qel
