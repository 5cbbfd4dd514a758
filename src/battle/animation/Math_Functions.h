#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace qel::Particles {

// Small maths of the particle paths. Pure functions.
struct Math_Functions {
    // (cos a, sin a) with a = degrees x 0.0174532905 (pi / 180 in single precision).
    static glm::vec2 AngleToVector2D(float degrees);
    // The uniform Catmull-Rom point through p1 (t = 0) and p2 (t = 1), shaped by p0 and p3.
    static glm::vec3 CatmullRom(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t);
};

} // namespace qel::Particles
