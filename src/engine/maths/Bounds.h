#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace qel {

// An axis-aligned box in world (or local) units: centre and extents (half the size). Extents
// of a box measured by the engine are never negative.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    static Bounds FromCenterSize(glm::vec3 center, glm::vec3 size) { return {center, size * 0.5f}; }
    // The smallest box holding both corners, in any order.
    static Bounds FromMinMax(glm::vec3 a, glm::vec3 b);

    glm::vec3 Size() const { return extents * 2.0f; }
    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }

    // Boundaries included.
    bool Contains(glm::vec3 point) const;
    // The enclosing axis-aligned box of this box's eight corners under `m` (full 4x4 product).
    Bounds Transformed(const glm::mat4& m) const;

    bool operator==(const Bounds&) const = default;
};

} // namespace qel
