#pragma once

#include "battle/view/BattleHeroUI.h"
#include "engine/prefabs/AssetPath.h"

#include <cstdint>
#include <random>

namespace qel {

// Shows a player's emote over their hero: a bubble made from `emoteTemplate` under
// `spawnPoint`, scattered up to `randomX` / `randomY`, that punches in from `appearScale`,
// stays, shrinks to nothing in `hideDuration` and destroys itself, `exhibitSeconds` after it
// appeared. Several bubbles may show at once. Muted, it shows nothing. An id the emote
// catalogue does not know is ignored. The bubbles are objects of the scene. Main thread only.
class EmoteComponent final : public BattleHeroUI::UserMessageComponent {
public:
    void Show(const UserMessage& message) override;
    void ShowEmote(const AssetPath& sprite);
    bool Mute() const { return _mute; }
    void ToggleMute() { _mute = !_mute; }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnWake() override;

private:
    Ref<SceneObject> spawnPoint;
    AssetPath emoteTemplate;
    float exhibitSeconds = 1.0f;
    float randomX = 0.4f;
    float randomY = 0.4f;
    float appearScale = 2.0f;
    float appearPunchScale = 2.4f;
    float appearDuration = 0.6f;
    std::int32_t appearVibrato = 7;
    float appearElasticity = 0.7f;
    float hideDuration = 0.4f;
    bool _mute = false;
    std::minstd_rand _random;
};

} // namespace qel
