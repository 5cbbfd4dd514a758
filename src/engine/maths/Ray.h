#pragma once

#include <glm/vec3.hpp>

namespace qel {

// A half-line: points origin + t * direction for t >= 0. The direction is unit length when the
// engine makes the ray, so t is a distance in world units.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    glm::vec3 GetPoint(float t) const { return origin + direction * t; }
};

} // namespace qel
