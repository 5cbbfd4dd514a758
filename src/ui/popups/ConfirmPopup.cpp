/*
 * Fills the template's texts from the popup data and routes both buttons into `Press`. `OnWake`
 * hooks the buttons once, while the actions are read from the data at the moment of the click, so
 * data set after waking is still used.
 */
#include "ui/popups/ConfirmPopup.h"

#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/ITextComponent.h"
#include "ui/controls/Button.h"

namespace qel {
namespace {

void SetTextOf(SceneObject* object, const std::string& text)
{
    if (ITextComponent* label = object ? object->Get<ITextComponent>() : nullptr)
        label->SetText(text);
}

// Runs what the template's button already does first, then `extra`.
void Chain(Button* button, std::function<void()> extra)
{
    if (!button)
        return;
    // The old handler is moved into the new one before the assignment replaces it, so the
    // template's own click behaviour is kept.
    button->ClickEvent = [first = std::move(button->ClickEvent), extra = std::move(extra)] {
        if (first)
            first();
        extra();
    };
}

} // namespace

void ConfirmPopup::OnWake()
{
    Chain(confirmButton.Get(), [this] { Press(true); });
    Chain(cancelButton.Get(), [this] { Press(false); });
}

void ConfirmPopup::Press(bool confirmed)
{
    // Copied: the action may open windows or change this popup's data.
    const std::function<void()> action = confirmed ? data().confirm : data().cancel;
    if (action)
        action();
    // Reached with an empty action too, so a button without one simply closes the popup.
    Hide();
}

void ConfirmPopup::Validate()
{
    // Unlike the button labels, an empty title or message is written and clears the template's
    // text.
    SetTextOf(titleField.Get(), data().title);
    SetTextOf(messageField.Get(), data().message);
    if (Button* confirm = confirmButton.Get(); confirm && !data().confirmLabel.empty())
        confirm->SetText(data().confirmLabel);
    if (Button* cancel = cancelButton.Get(); cancel && !data().cancelLabel.empty())
        cancel->SetText(data().cancelLabel);
}

void ConfirmPopup::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("titleField", titleField);
    visitor.Field("messageField", messageField);
    visitor.Field("confirmButton", confirmButton);
    visitor.Field("cancelButton", cancelButton);
}

} // namespace qel
