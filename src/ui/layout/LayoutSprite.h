#pragma once

#include "ui/layout/DestinationComponent.h"

namespace qel {

// Lays out the sprite on its object (an ISpriteView): its draw size takes the box size, its
// local position the box centre (local z kept). Without a sprite view the element is not laid
// out.
class LayoutSprite final : public DestinationComponent {
public:
    std::unique_ptr<IDestination> GetDestination() override;
};

} // namespace qel
