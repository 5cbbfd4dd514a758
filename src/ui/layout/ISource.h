#pragma once

#include "engine/maths/Bounds.h"

namespace qel {

// Offers one world-space box to the layout. Evaluated anew on every call, so a chain of sources
// always reflects the current camera, screen and transforms. Boxes may carry negative extents
// (mirrored transforms, margins larger than the box); nothing makes them absolute.
class ISource {
public:
    virtual ~ISource() = default;
    virtual Bounds GetBounds() const = 0;
};

} // namespace qel
