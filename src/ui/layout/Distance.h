#pragma once

#include "engine/maths/Bounds.h"

#include <cstdint>
#include <string>

#include <boost/describe/enum.hpp>
#include <glm/vec2.hpp>

namespace qel {

class FieldVisitor;

// A layout distance: always a percentage of some size of the box it is applied to.
struct Distance {
    enum class Unit : std::int32_t { Percent = 0, PercentMinSize = 1, PercentMaxSize = 2, PercentWidth = 3, PercentHeight = 4 };
    BOOST_DESCRIBE_NESTED_ENUM(Unit, Percent, PercentMinSize, PercentMaxSize, PercentWidth, PercentHeight)

    float value = 0;
    Unit unit = Unit::Percent;

    // The distance as (x, y) for a box of `size`: Percent takes x of the width and y of the
    // height; the other units give the same value on both axes; an unknown unit gives (0, 0).
    glm::vec2 Calculate(glm::vec2 size) const;
    // (v, v) with v = value * size / 100.
    glm::vec2 Calculate(float size) const;
    // "{value} {unit name}".
    std::string ToString() const;
    void VisitFields(FieldVisitor& visitor);
};

// Four distances moving the edges of a box: positive inwards, negative outwards, nothing
// clamped (a margin larger than the box gives a negative size).
struct BoxDistance {
    Distance top, right, bottom, left;

    BoxDistance() = default;
    BoxDistance(Distance top, Distance right, Distance bottom, Distance left)
        : top(top), right(right), bottom(bottom), left(left) {}
    // Four Percent distances.
    BoxDistance(float top, float right, float bottom, float left)
        : BoxDistance(Distance{top}, Distance{right}, Distance{bottom}, Distance{left}) {}
    // The same distance on all four sides.
    BoxDistance(float value, Distance::Unit unit)
        : BoxDistance(Distance{value, unit}, Distance{value, unit}, Distance{value, unit}, Distance{value, unit}) {}

    // Top and bottom take the y part of their distance, left and right the x part.
    Bounds Calculate(const Bounds& box) const;
    // "(top=..., right=..., bottom=..., left=...)".
    std::string ToString() const;
    void VisitFields(FieldVisitor& visitor);
};

} // namespace qel
