/*
 * Places live particles along a path after each simulation step. The system's Simulated event
 * calls Apply, which copies the particles into one reused buffer, turns each age into a distance,
 * asks the path component for the point and frame there, and writes the particles back. The
 * subscription is dropped on disabling and taken again on enabling; OnStart caches the components
 * and tries once more to subscribe.
 */
#include "battle/animation/ParticlePathController.h"

#include "battle/animation/Math_Functions.h"
#include "battle/animation/ParticlesPathData.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

namespace qel::Particles {

void ParticlePathController::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("hasRandomStartingPoints", hasRandomStartingPoints);
    visitor.Field("pathWidth", pathWidth);
}

void ParticlePathController::Setup()
{
    _path_comp = Get<ParticlesPathData>();
    _particle_system = Get<ParticleSystem>();
    _particle_array.assign(_particle_system ? static_cast<std::size_t>(std::max(0, _particle_system->MaxParticles())) : 0,
                           Particle{});
    _hasBuffer = true;
}

void ParticlePathController::OnStart()
{
    Setup();
    Subscribe(); // the system may have come after this component
}

void ParticlePathController::OnEnabled()
{
    Subscribe();
}

void ParticlePathController::OnDisabled()
{
    // The token belongs to the system in _subscribed, so that one is unsubscribed, not whichever
    // system a new lookup would find.
    if (ParticleSystem* system = _subscribed.Get())
        system->Simulated().Unsubscribe(_subscription);
    _subscribed = {};
    _subscription = 0;
}

void ParticlePathController::Subscribe()
{
    // OnEnabled and OnStart both come here; a second subscription would run Apply twice per step.
    if (_subscribed)
        return;
    if (ParticleSystem* system = Get<ParticleSystem>()) {
        _subscription = system->Simulated().Subscribe([this](ParticleSystem&) { Apply(); });
        _subscribed = Ref<ParticleSystem>(system);
    }
}

void ParticlePathController::Apply()
{
    ParticlesPathData* pathComp = _hasBuffer ? _path_comp.Get() : Get<ParticlesPathData>();
    if (!pathComp || pathComp->Path().IsEmpty())
        return;
    // Apply can run before OnStart has made the buffer. The path is then rebuilt from the children
    // too; with fewer than two it stays as it was.
    if (!_hasBuffer) {
        Setup();
        pathComp->Update_Path();
    }
    ParticleSystem* system = _particle_system.Get();
    if (!system)
        return;
    if (_particle_array.size() < static_cast<std::size_t>(std::max(0, system->MaxParticles())))
        _particle_array.resize(static_cast<std::size_t>(system->MaxParticles())); // the limit was raised
    _numParticles = system->GetParticles(_particle_array);
    if (_numParticles == 0)
        return;
    const float total = pathComp->TotalDistance();
    for (std::size_t i = 0; i < _numParticles; ++i) {
        Particle& particle = _particle_array[i];
        // A lifetime of 4 with 1 left gives age 0.75; a lifetime of zero counts as 1, the path's
        // end.
        float age = particle.startLifetime > 0.0f ? 1.0f - particle.remainingLifetime / particle.startLifetime : 1.0f;
        const std::uint32_t seed = particle.randomSeed;
        if (hasRandomStartingPoints) {
            // The seed keeps a particle's offset the same in every step: seed 250 gives 0.5, so
            // age 0.75 becomes 1.25 and wraps to 0.25.
            const float s = std::fmod(static_cast<float>(seed), 100.0f) / 100.0f;
            age = std::fmod(age + s, 1.0f);
        }
        const ParticlesPathPoint p = pathComp->GetPathPoint(age * total);
        glm::vec2 o(0.0f);
        // Angle and radius both come from the seed, so the offset does not jitter. Seed 90 with
        // width 2 gives 90 degrees and radius 90 / 150 * 2 = 1.2, all of it along up.
        if (pathWidth > 0.0f)
            o = Math_Functions::AngleToVector2D(static_cast<float>(seed % 360u)) *
                (static_cast<float>(seed % 150u) / 150.0f * pathWidth);
        particle.position = p.point + p.right * o.x + p.up * o.y;
        // Forward (1, 0) gives atan2(-1, 0) = -90, stored as 270. Without an x/y direction the
        // particle keeps its rotation.
        if (p.forward.x != 0.0f || p.forward.y != 0.0f) {
            // The turn about z that takes (0, 1, 0) to the forward direction's x/y, in [0, 360).
            float degrees = glm::degrees(std::atan2(-p.forward.x, p.forward.y));
            if (degrees < 0.0f)
                degrees += 360.0f;
            particle.rotation3D = glm::vec3(0.0f, 0.0f, degrees);
        }
    }
    system->SetParticles(std::span<const Particle>(_particle_array.data(), _numParticles));
}

} // namespace qel::Particles
