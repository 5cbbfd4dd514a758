#pragma once

#include "engine/scene/Component.h"

namespace qel {

// Debug display of the safe area: every frame its sprite (an ISpriteView and ISpriteColour on
// its object) turns green, is drawn at the safe area's size in world units and sits at the
// world point (0, 0, 1000). It shows the size of the area, not its place. Main thread only.
class ScreenAreaUI final : public Component {
protected:
    void OnFrame() override;
};

} // namespace qel
