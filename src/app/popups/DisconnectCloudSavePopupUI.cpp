/*
 * Wires the cancel and disconnect buttons when the popup wakes, and writes the platform name into
 * both texts whenever the data is validated.
 */
#include "app/popups/DisconnectCloudSavePopupUI.h"

#include "engine/prefabs/FieldVisitor.h"
#include "engine/text/LocalizeTextComponent.h"
#include "ui/controls/Button.h"

namespace qel {

void DisconnectCloudSavePopupUI::OnWake()
{
    if (Button* cancel = cancelButton.Get())
        cancel->ClickEvent = [this] { Hide(); };
    if (Button* disconnect = disconnectButton.Get())
        disconnect->ClickEvent = [this] {
            // Copied: the popup is on its way out.
            const std::function<void()> action = data().DisconnectAction();
            // Hiding comes before the action, so the action runs with this popup already closing.
            // An empty action leaves a plain close.
            Hide();
            if (action)
                action();
        };
}

void DisconnectCloudSavePopupUI::Validate()
{
    const FormatArg args[] = {FormatArg(data().PlatformName())};
    // Both texts take the same single argument; a reference that is not set is skipped.
    for (LocalizeTextComponent* text : {headerText.Get(), descriptionText.Get()})
        if (text)
            text->Format(args);
}

void DisconnectCloudSavePopupUI::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("cancelButton", cancelButton);
    visitor.Field("disconnectButton", disconnectButton);
    visitor.Field("descriptionText", descriptionText);
    visitor.Field("headerText", headerText);
}

} // namespace qel
