#pragma once

#include "engine/maths/Bounds.h"

namespace qel {

// Changes the one object it drives (scale, position, rectangle or sprite size) so that the
// object fits a world-space box.
class IDestination {
public:
    virtual ~IDestination() = default;
    virtual void ApplyBounds(const Bounds& box) = 0;
};

} // namespace qel
