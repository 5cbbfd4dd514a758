#pragma once

#include "engine/core/Ref.h"
#include "engine/particles/Particle.h"
#include "engine/scene/Component.h"

#include "foundation/core/Event.h"

#include <vector>

namespace qel {
class ParticleSystem;
}

namespace qel::Particles {

class ParticlesPathData;

// Moves every live particle of the particle system on its object along the path of the
// ParticlesPathData there, by age: a particle is at the path's start at birth and at its end
// when it dies (each at its own start point, wrapping round, with `hasRandomStartingPoints`),
// spread around the path up to `pathWidth` by its random seed and turned to face along the path.
// It runs each time the system has stepped, so after the frame's motion; an empty path leaves
// the particles alone. The particle buffer is made once, sized by the system's limit. Owned by
// its object; main thread only.
class ParticlePathController final : public Component {
public:
    bool hasRandomStartingPoints = false;
    float pathWidth = 0;

    // Places the particles now (what the controller does after every step of the system).
    void Apply();

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Setup();
    // Follows the system's steps, once, when there is a system.
    void Subscribe();

    std::vector<Particle> _particle_array;
    bool _hasBuffer = false;
    Ref<ParticleSystem> _particle_system;
    Ref<ParticlesPathData> _path_comp;
    std::size_t _numParticles = 0;
    Ref<ParticleSystem> _subscribed;   // the system whose steps this follows
    EventToken _subscription = 0;
};

} // namespace qel::Particles
