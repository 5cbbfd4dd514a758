#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace qel {

class Button;
class EmoteComponent;
class GenericTapListener;
class SceneObject;

// The mute panel of the opponent's emotes: `toggleButton` (outside the panel) opens and closes
// it; its `button` mutes or unmutes `emoteComponent` for the rest of the battle and closes the
// panel. Each opening shows the localized "EmotesMutePanel::MuteText" / "...::MuteButton", or
// the unmute texts while muted. Main thread only.
class EmotesMutePanelUI final : public Component {
public:
    static constexpr const char* MuteText = "EmotesMutePanel::MuteText";
    static constexpr const char* UnmuteText = "EmotesMutePanel::UnmuteText";
    static constexpr const char* MuteButton = "EmotesMutePanel::MuteButton";
    static constexpr const char* UnmuteButton = "EmotesMutePanel::UnmuteButton";

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnWake() override;
    void OnEnabled() override;

private:
    void Apply();

    Ref<GenericTapListener> toggleButton;
    Ref<Button> button;
    Ref<SceneObject> text;
    Ref<EmoteComponent> emoteComponent;
    bool _visible = false;
};

} // namespace qel
