#pragma once

#include "engine/maths/Colour.h"

namespace qel {

// The tint of a sprite, beside ISpriteView. Main thread only.
class ISpriteColour {
public:
    virtual ~ISpriteColour() = default;
    virtual Colour SpriteColour() const = 0;
    virtual void SetSpriteColour(Colour colour) = 0;
};

} // namespace qel
