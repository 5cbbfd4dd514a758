/*
 * Fills the maintenance screen's labels and wires its retry button, tolerating references that are
 * unset, and clears the loading overlays once the screen starts.
 */
#include "app/boot/MaintenanceUI.h"

#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/ITextComponent.h"
#include "ui/controls/Button.h"
#include "ui/loading/Loading.h"

namespace qel {

namespace {

void SetTextOf(SceneObject* object, const std::string& value)
{
    if (ITextComponent* label = object ? object->Get<ITextComponent>() : nullptr)
        label->SetText(value);
}

} // namespace

void MaintenanceUI::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("header", header);
    visitor.Field("text", text);
    visitor.Field("retryButton", retryButton);
}

void MaintenanceUI::Setup(const std::string& headerText, const std::string& messageText, std::function<void()> onRetry)
{
    SetTextOf(header.Get(), headerText);
    SetTextOf(text.Get(), messageText);
    if (Button* retry = retryButton.Get()) {
        // The button's visibility is read from onRetry before the next line moves it away;
        // swapped, the test would see a moved-from function. An empty action hides the button and
        // also clears any earlier handler.
        retry->Owner().SetActive(static_cast<bool>(onRetry));
        retry->ClickEvent = std::move(onRetry);
    }
}

void MaintenanceUI::OnStart()
{
    Loading::HideAll();
}

} // namespace qel
