#pragma once

#include <boost/describe/enum.hpp>

#include <cstdint>

#include <glm/vec3.hpp>

namespace qel {

// Where one card of a hand fan or a table-quarter grid goes, in the container view's local
// space: a position, a tilt about z in degrees, a uniform scale and a sort order.
struct CardSlot {
    glm::vec3 position{0.0f};
    float tilt = 0.0f;
    glm::vec3 scale{1.0f};
    std::int32_t sortOrder = 0;
};

// The hand fan's numbers (the hand view's fields; a scene may author other values).
struct HandFanLayout {
    float RotationConstant = 2.0f;                 // degrees of tilt per step from the centre
    float CardSpacingFromCenterConstant = 1.8f;    // distance between neighbouring cards
    float CardVerticalOffsetConstant = 0.15f;      // height added per step from the centre
    float CardScaleConstant = 1.0f;

    // The index-th of cardCount cards: centred on x, each step from the centre raised and
    // tilted further (left negative, right positive), the middle card of an odd hand flat.
    CardSlot GetCardPosition(std::int32_t index, std::int32_t cardCount) const;
};

// The corner of a table quarter in which its first card sits.
enum class FirstCardPosition : std::int32_t { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };
BOOST_DESCRIBE_ENUM(FirstCardPosition, TopLeft, TopRight, BottomLeft, BottomRight)

// The table quarter's two-column grid (the quarter view's fields).
struct TableGridLayout {
    FirstCardPosition firstCardPosition = FirstCardPosition::TopLeft;
    float CardHorizontalSpacingConstant = 0.9f;    // half the distance between the columns
    float CardVerticalSpacingConstant = 1.15f;     // half the distance between the rows
    float CardVerticalSpacingConstant2 = 0.25f;    // extra shift of the second column
    float CardScaleConstant = 0.5f;

    // Grid slot `index` (0..3): column index mod 2, row index / 2, mirrored from the named
    // corner; no tilt; sort order 0.
    CardSlot GetCardPosition(std::int32_t index) const;
};

} // namespace qel
