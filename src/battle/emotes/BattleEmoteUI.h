#pragma once

#include "battle/view/BattleHeroUI.h"
#include "foundation/core/Event.h"

#include <string>

namespace qel {

class EmotePanelUI;

// Sends the emote picked on the emote panel of its own object: the player message {"emote": id}
// to Player::BattleServer (no result is awaited, a failure is not reported), and the same
// bubble at once over the local player's `hero`. No cooldown: every pick sends. Main thread
// only.
class BattleEmoteUI final : public Component {
public:
    ~BattleEmoteUI() override;
    void OnEmoteSelect(const std::string& id);
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnWake() override;
    void OnDestroyed() override;

private:
    Ref<BattleHeroUI> hero;
    Ref<EmotePanelUI> _panel; // on the own object
    EventToken _subscription = 0;
};

// Fills the emote panel from a player's look: one element per emote id the catalogue knows, in
// the look's order; with none the panel is hidden. Sits on the local player's hero.
class EmoteCustomization final : public BattleHeroUI::BattleCustomizationComponent {
public:
    void Apply(const BattleCustomization& customization) override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    Ref<EmotePanelUI> emote;
};

} // namespace qel
