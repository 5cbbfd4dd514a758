/*
 * Copies a named setting into a toggle on enabling, then polls the toggle and stores its changes.
 */
#include "app/settings/PlayerSettingsToggle.h"

#include "app/settings/PlayerGameSettings.h"
#include "engine/prefabs/FieldVisitor.h"
#include "ui/controls/ToggleButton.h"

namespace qel {

void PlayerSettingsToggle::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("toggle", toggle);
    visitor.Field("setting", setting);
}

void PlayerSettingsToggle::OnEnabled()
{
    _state = PlayerGameSettings::GetBool(setting);
    if (toggle)
        toggle->SetIsChecked(_state);
}

void PlayerSettingsToggle::OnFrame()
{
    // Comparing with the last seen state means a setting changed elsewhere is not overwritten
    // until the player moves this toggle.
    if (!toggle || toggle->IsChecked() == _state)
        return;
    _state = toggle->IsChecked();
    PlayerGameSettings::SetBool(setting, _state);
}

} // namespace qel
