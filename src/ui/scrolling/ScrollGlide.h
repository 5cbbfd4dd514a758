#pragma once

#include <glm/vec3.hpp>

namespace qel {

// The drag-follow and glide that both scrollers share: while a drag scrolls, the speed is the
// pointer's world movement since the last frame; after release it damps to rest with a smooth
// time of 0.5 s. Plain value; main thread, like the scroller that holds it.
class ScrollGlide {
public:
    static constexpr float SMOOTH_TIME_S = 0.5f;

    // `worldDistance`: the pointer's offset from the press point in world units. A moved pointer
    // stops the damping; in a scroll, the speed follows the pointer.
    void Follow(glm::vec3 worldDistance, bool inScroll);
    // The speed of this frame; then the speed damps toward zero over `deltaTime` seconds.
    float Step(float deltaTime);
    // No glide and no damping velocity (a programmatic scroll lands where it was sent).
    void Stop();

    float Speed() const { return _speed; }

private:
    glm::vec3 _prevDistance{0.0f};
    float _speed = 0;     // world units per frame
    float _dampSpeed = 0; // the damper's velocity
};

} // namespace qel
