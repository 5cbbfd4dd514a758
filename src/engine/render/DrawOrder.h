#pragma once

#include <compare>
#include <cstdint>

namespace qel {

// Where a drawn thing sits in the frame's draw order: layer, then the order of its sort group
// (the nearest SortGroup at or above its object: the whole group draws as one unit at that
// layer and order), then its own order within the group, then scene order (tree order of its
// object, depth first). Smaller draws first, so larger is on top.
struct DrawOrder {
    std::int32_t layer = 0;
    std::int32_t groupOrder = 0;
    std::int32_t order = 0;
    std::int64_t sceneOrder = 0;

    auto operator<=>(const DrawOrder&) const = default;
};

} // namespace qel
