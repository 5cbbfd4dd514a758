/*
 * Computes card slots from an index and the layout's authored constants alone: a fan mirrored
 * about the centre for a hand, and a two-column grid for a table quarter. Neither keeps state, so
 * equal inputs give equal slots.
 */
#include "battle/view/CardLayouts.h"

#include <glm/vec2.hpp>

namespace qel {

CardSlot HandFanLayout::GetCardPosition(std::int32_t index, std::int32_t cardCount) const
{
    const float s = CardSpacingFromCenterConstant;
    const float v = CardVerticalOffsetConstant;
    const float r = RotationConstant;
    const std::int32_t a = cardCount / 2;
    const std::int32_t m = cardCount % 2;
    // Half a step of correction for an even hand, which has no middle card. With spacing 1.8 and
    // four cards, a = 2 and b = 0.9, so x runs 0.9 - 3.6 = -2.7, then -0.9, 0.9 and 2.7. Five
    // cards give b = 0 and x from -3.6 to 3.6.
    const float b = s / 2.0f * static_cast<float>(1 - m);
    CardSlot slot;
    if (index < a) {
        const auto k = static_cast<float>(a - index);
        slot.position = {b - s * k, v * k, 0.0f};
        slot.tilt = -r * k;
    } else if (index < a + m) {
        slot.position = {0.0f, 0.0f, 0.0f};
    } else {
        const auto k = static_cast<float>(index - a - m + 1);
        slot.position = {s * k - b, v * k, 0.0f};
        slot.tilt = r * k;
    }
    slot.scale = glm::vec3(CardScaleConstant);
    return slot;
}

CardSlot TableGridLayout::GetCardPosition(std::int32_t index) const
{
    const float h = CardHorizontalSpacingConstant;
    const float v = CardVerticalSpacingConstant;
    const float v2 = CardVerticalSpacingConstant2;
    const auto column = static_cast<float>(index % 2);
    const auto row = static_cast<float>(index / 2);
    glm::vec2 d{1.0f, 1.0f};
    switch (firstCardPosition) {
    case FirstCardPosition::TopLeft: d = {1.0f, -1.0f}; break;
    case FirstCardPosition::TopRight: d = {-1.0f, -1.0f}; break;
    case FirstCardPosition::BottomLeft: d = {1.0f, 1.0f}; break;
    case FirstCardPosition::BottomRight: d = {-1.0f, 1.0f}; break;
    }
    CardSlot slot;
    // With the default numbers and TopLeft, index 0 lands at (-0.9, 1.15) and index 3 at (0.9,
    // -(2.3 + 0.25 - 1.15)) = (0.9, -1.4). The factor d mirrors the second column's extra shift as
    // well.
    slot.position = {(2.0f * h * column - h) * d.x, (2.0f * v * row + v2 * column - v) * d.y, 0.0f};
    slot.scale = glm::vec3(CardScaleConstant);
    return slot;
}

} // namespace qel
