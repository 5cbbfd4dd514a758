#pragma once

#include "engine/maths/Colour.h"

#include <cstdint>

#include <glm/vec3.hpp>

namespace qel {

// One live particle of a ParticleSystem, as controllers read and write it. Positions are in
// the system's simulation space (its object's local space, or the world).
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec3 rotation3D{0.0f};     // Euler degrees; drawn turned about the view axis by z
    float remainingLifetime = 0;    // seconds left; the particle dies when it reaches 0
    float startLifetime = 0;        // its whole life, seconds
    float startSize = 0;            // world units across, before size over lifetime
    Colour startColour;
    std::uint32_t randomSeed = 0;   // fixed at birth, for per-particle variation
};

} // namespace qel
