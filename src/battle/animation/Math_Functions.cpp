/*
 * Converts angles to directions and evaluates the spline used for particle paths; neither function
 * keeps any state.
 */
#include "battle/animation/Math_Functions.h"

#include <cmath>

namespace qel::Particles {

glm::vec2 Math_Functions::AngleToVector2D(float degrees)
{
    // 90 degrees gives about (0, 1), and 0 gives (1, 0).
    const float a = degrees * 0.0174532905f;
    return {std::cos(a), std::sin(a)};
}

glm::vec3 Math_Functions::CatmullRom(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t)
{
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

} // namespace qel::Particles
