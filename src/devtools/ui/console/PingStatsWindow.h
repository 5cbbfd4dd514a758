#pragma once

#include "engine/scene/Component.h"

#include <glm/vec4.hpp>

#include <vector>

namespace qel {

// The small "Ping Stats" window: the last battle-connection ping figures, unscaled, draggable,
// not blocking the game's taps. Main thread only.
class PingStatsWindow final : public Component {
public:
    static const std::vector<PingStatsWindow*>& Live();
    void Draw();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    glm::vec4 _rect{0, 0, 300, 100};
    bool _placed = false;
};

} // namespace qel
