#pragma once

#include <compare>
#include <cstdint>

namespace qel {

// Where a drawn thing sits in the frame's draw order. Inside a sort group (the nearest
// SortGroup at or above its object) it draws at the group's layer and order, the whole group as
// one unit, and within the group by its own order, then scene order. Outside every group it
// draws at its own layer and order, then scene order. Scene order is the depth-first tree order
// of objects (Engine::TreeOrder). Smaller draws first, so larger is on top.
struct DrawOrder {
    std::int32_t layer = 0;          // SortingLayers index of the group's, or its own, layer
    std::int32_t groupOrder = 0;     // the group's order, or its own
    std::int64_t groupSceneOrder = 0; // scene order of the group's object, or of its own
    std::int32_t order = 0;          // its own order inside a group, 0 outside
    std::int64_t sceneOrder = 0;     // scene order of its own object

    auto operator<=>(const DrawOrder&) const = default;
};

} // namespace qel
