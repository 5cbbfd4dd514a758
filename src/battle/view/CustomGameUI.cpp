/*
 * Tracks the enabled debug panel in a static handle, through which CustomToken reads the typed
 * text, and shows the token field only in the menu's main mode.
 */
#include "battle/view/CustomGameUI.h"

#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/ITextComponent.h"

namespace qel {

void CustomGameUI::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("token", token);
}

std::optional<std::string> CustomGameUI::CustomToken()
{
    CustomGameUI* panel = current.Get();
    SceneObject* field = panel ? panel->token.Get() : nullptr;
    const ITextComponent* text = field ? field->Get<ITextComponent>() : nullptr;
    if (!text)
        return std::nullopt;
    return text->Text();
}

void CustomGameUI::OnEnabled()
{
    current = this;
}

void CustomGameUI::OnDisabled()
{
    // If another panel was enabled before this one is disabled, the handle already points to that
    // one and must stay.
    if (current.Get() == this)
        current = nullptr;
}

void CustomGameUI::OnStart()
{
    if (!AllowDebugFeatures)
        Owner().SetActive(false);
}

void CustomGameUI::OnFrame()
{
    SceneObject* field = token.Get();
    if (!field)
        return;
    // An unset MenuMode is treated like "not in the main menu", which hides the field.
    const std::optional<std::int32_t> mode = MenuMode ? MenuMode() : std::nullopt;
    const bool show = mode && *mode == MainMode;
    if (field->ActiveSelf() != show)
        field->SetActive(show);
}

} // namespace qel
