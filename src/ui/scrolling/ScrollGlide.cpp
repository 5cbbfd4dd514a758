/*
 * Turns pointer offsets into a per-frame speed that fades once the drag stops feeding it.
 */
#include "ui/scrolling/ScrollGlide.h"

#include "engine/maths/SmoothDamp.h"

#include <glm/geometric.hpp>

namespace qel {

void ScrollGlide::Follow(glm::vec3 worldDistance, bool inScroll)
{
    if (glm::dot(worldDistance, worldDistance) >= 1e-10f)
        _dampSpeed = 0;
    // An offset going from 2.0 to 2.3 gives a speed of 0.3.
    if (inScroll)
        _speed = worldDistance.y - _prevDistance.y;
    _prevDistance = worldDistance;
}

float ScrollGlide::Step(float deltaTime)
{
    const float speed = _speed;
    _speed = SmoothDamp(_speed, 0.0f, _dampSpeed, SMOOTH_TIME_S, deltaTime);
    return speed;
}

void ScrollGlide::Stop()
{
    _speed = 0;
    _dampSpeed = 0;
}

} // namespace qel
