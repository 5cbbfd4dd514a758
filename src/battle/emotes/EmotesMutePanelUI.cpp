/*
 * Shows or hides a panel that mutes one emote component. Both buttons flip the same visible flag
 * and apply it to the panel's own object; enabling that object refreshes the texts. The mute state
 * itself lives in the emote component, and the panel reads it again each time it is enabled.
 */
#include "battle/emotes/EmotesMutePanelUI.h"

#include "battle/emotes/EmoteComponent.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/ITextComponent.h"
#include "foundation/localization/LocalizationService.h"
#include "ui/controls/Button.h"
#include "ui/taps/GenericTapListener.h"

namespace qel {

void EmotesMutePanelUI::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("toggleButton", toggleButton);
    visitor.Field("button", button);
    visitor.Field("text", text);
    visitor.Field("emoteComponent", emoteComponent);
}

void EmotesMutePanelUI::OnWake()
{
    // Matches the initial value of `_visible`, so the first tap on the toggle opens the panel.
    Owner().SetActive(false);
    if (toggleButton)
        toggleButton->ClickEvent = [this] {
            _visible = !_visible;
            Apply();
        };
    if (button)
        button->ClickEvent = [this] {
            if (emoteComponent)
                emoteComponent->ToggleMute();
            _visible = !_visible;
            Apply();
        };
}

void EmotesMutePanelUI::Apply() { Owner().SetActive(_visible); }

// Without an emote component the state counts as not muted and the mute texts are shown.
void EmotesMutePanelUI::OnEnabled()
{
    const bool muted = emoteComponent && emoteComponent->Mute();
    const LocalizationService& texts = LocalizationService::Instance();
    if (text)
        if (auto* label = text->GetInChildren<ITextComponent>(true))
            label->SetText(texts.GetValue(muted ? UnmuteText : MuteText));
    if (button)
        button->SetText(texts.GetValue(muted ? UnmuteButton : MuteButton));
}

} // namespace qel
