/*
 * Shows one message with an OK button. OnWake chains OkClicked behind the button's existing click
 * handler, and OkClicked runs the callback stored by Setup before destroying the popup's object.
 */
#include "app/popups/TextPopupUI.h"

#include "engine/core/Engine.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/ITextComponent.h"
#include "ui/controls/Button.h"

namespace qel {

void TextPopupUI::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("text", text);
    visitor.Field("button", button);
}

void TextPopupUI::OnWake()
{
    Button* kit = button ? button->Get<Button>() : nullptr;
    if (!kit)
        return;
    // The earlier handler runs first and may destroy the popup, so the reference is tested only
    // afterwards.
    kit->ClickEvent = [first = std::move(kit->ClickEvent), self = Ref<TextPopupUI>(this)] {
        if (first)
            first();
        if (self)
            self->OkClicked();
    };
}

void TextPopupUI::Setup(const std::string& message, OkClick onOkClick)
{
    if (ITextComponent* label = text ? text->Get<ITextComponent>() : nullptr)
        label->SetText(message);
    _onOkClick = std::move(onOkClick);
}

void TextPopupUI::OkClicked()
{
    if (_closing)
        return;
    // Set before the callback runs, so a callback that calls OkClicked again returns at once
    // instead of recursing.
    _closing = true;
    // Copied: the callback may set the popup up again or destroy it.
    const OkClick callback = _onOkClick;
    if (callback)
        callback(*this);
    GetEngine().Destroy(Owner());
}

} // namespace qel
