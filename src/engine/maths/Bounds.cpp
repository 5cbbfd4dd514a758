/*
 * Builds, tests and transforms boxes kept as centre and extents, working through their lowest and
 * highest corners.
 */
#include "engine/maths/Bounds.h"

#include <glm/common.hpp>

namespace qel {

Bounds Bounds::FromMinMax(glm::vec3 a, glm::vec3 b)
{
    const glm::vec3 lo = glm::min(a, b);
    const glm::vec3 hi = glm::max(a, b);
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

bool Bounds::Contains(glm::vec3 p) const
{
    const glm::vec3 lo = Min();
    const glm::vec3 hi = Max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

Bounds Bounds::Transformed(const glm::mat4& m) const
{
    glm::vec3 lo(0.0f), hi(0.0f);
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the signs: i = 5 gives (+, -, +).
        const glm::vec3 corner = center + extents * glm::vec3(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f,
                                                              i & 4 ? 1.0f : -1.0f);
        const glm::vec4 w = m * glm::vec4(corner, 1.0f);
        // Needed for projective matrices; w must not be 0.
        const glm::vec3 p = glm::vec3(w) / w.w;
        // The first corner seeds both, so the origin doesn't widen the box.
        lo = i == 0 ? p : glm::min(lo, p);
        hi = i == 0 ? p : glm::max(hi, p);
    }
    return FromMinMax(lo, hi);
}

} // namespace qel
