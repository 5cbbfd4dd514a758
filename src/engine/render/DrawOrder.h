#pragma once

#include <compare>
#include <cstdint>

namespace qel {

// Where a drawn thing sits in the frame's draw order. Inside a sort group (an enabled SortGroup
// at or above its object) it draws at the outermost group's layer and order, the whole group as
// one unit; inside that unit a nested group (the nearest one, when it is not the outermost) is a
// unit of its own placed by its order among its siblings, and a renderer by its own order, then
// scene order. Outside every group it draws at its own layer and order, then scene order. Scene
// order is the depth-first tree order of objects (Engine::TreeOrder). Smaller draws first, so
// larger is on top.
struct DrawOrder {
    std::int32_t layer = 0;           // SortingLayers index of the outer group's, or its own, layer
    std::int32_t groupOrder = 0;      // the outer group's order, or its own
    std::int64_t groupSceneOrder = 0; // scene order of the outer group's object, or of its own
    std::int32_t innerOrder = 0;      // in a group: the nested group's order, or its own
    std::int64_t innerSceneOrder = 0; // ... and that one's scene order
    std::int32_t order = 0;           // its own order inside a nested group, else 0
    std::int64_t sceneOrder = 0;      // scene order of its own object

    auto operator<=>(const DrawOrder&) const = default;
};

} // namespace qel
