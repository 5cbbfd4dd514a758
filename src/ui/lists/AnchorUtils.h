#pragma once

#include "engine/maths/Bounds.h"

#include <cstdint>

#include <boost/describe/enum.hpp>

namespace qel {

enum class AnchorEnum : std::int32_t { UNDEFINED = 0, TOP_LEFT = 1, TOP_RIGHT = 2, BOTTOM_LEFT = 3, BOTTOM_RIGHT = 4 };
BOOST_DESCRIBE_ENUM(AnchorEnum, UNDEFINED, TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT)

// Corners of a box by anchor.
class AnchorUtils {
public:
    // The named corner; the centre for UNDEFINED or any other value.
    static glm::vec3 GetPoint(const Bounds& box, AnchorEnum anchor);
    // The diagonally opposite corner; UNDEFINED for any other value.
    static AnchorEnum GetOpposite(AnchorEnum anchor);
};

} // namespace qel
