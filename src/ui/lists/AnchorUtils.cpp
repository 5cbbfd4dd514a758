/*
 * Turns a corner name into a point of a box or into its diagonal partner.
 */
#include "ui/lists/AnchorUtils.h"

namespace qel {

glm::vec3 AnchorUtils::GetPoint(const Bounds& box, AnchorEnum anchor)
{
    const glm::vec3 e = box.extents;
    switch (anchor) {
    case AnchorEnum::TOP_LEFT: return box.center + glm::vec3(-e.x, e.y, 0);
    case AnchorEnum::TOP_RIGHT: return box.center + glm::vec3(e.x, e.y, 0);
    case AnchorEnum::BOTTOM_LEFT: return box.center + glm::vec3(-e.x, -e.y, 0);
    case AnchorEnum::BOTTOM_RIGHT: return box.center + glm::vec3(e.x, -e.y, 0);
    default: return box.center;
    }
}

AnchorEnum AnchorUtils::GetOpposite(AnchorEnum anchor)
{
    // The values of diagonal corners add up to 5: TOP_LEFT 1 pairs with BOTTOM_RIGHT 4, and
    // TOP_RIGHT 2 with BOTTOM_LEFT 3.
    const auto v = static_cast<std::int32_t>(anchor);
    return v >= 1 && v <= 4 ? static_cast<AnchorEnum>(5 - v) : AnchorEnum::UNDEFINED;
}

} // namespace qel
