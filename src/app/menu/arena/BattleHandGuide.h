#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace qel {

class SceneObject;

// The hint hand over the battle button in a player's first games: once `timeout` seconds have
// passed since the guide was enabled, `hand` is shown while CanShow holds and hidden when it
// stops holding. Main thread only.
class BattleHandGuide final : public Component {
public:
    std::int32_t firstGame = 0;
    std::int32_t lastGame = 0;
    float timeout = 1.0f;
    Ref<SceneObject> hand;

    // Not during the tutorial or under the loading overlay; else the games count lies in
    // [firstGame, lastGame] and the flow is in the main menu.
    bool CanShow() const;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnEnabled() override;
    void OnFrame() override;

private:
    double _shownFrom = 0;
};

} // namespace qel
