#pragma once

#include "engine/backends/IRenderer.h"
#include "engine/particles/Particle.h"
#include "engine/prefabs/AssetPath.h"
#include "engine/render/Renderer.h"

#include "foundation/core/Event.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

namespace qel {

// Where new particles are born and which way they go, in the object's local space: a point
// (all going +y), a circle of `shapeRadius` in the x/y plane (going outward), a cone (from a
// disc of `shapeRadius`, going +y spread by up to `shapeAngle` degrees) or a box of `shapeBox`
// (going +y).
enum class ParticleShape : std::int32_t { Point = 0, Circle = 1, Cone = 2, Box = 3 };
BOOST_DESCRIBE_ENUM(ParticleShape, Point, Circle, Cone, Box)

enum class ParticleSpace : std::int32_t { Local = 0, World = 1 };
BOOST_DESCRIBE_ENUM(ParticleSpace, Local, World)

// What the system does once it has stopped and its last particle died: nothing, deactivate its
// object, or destroy its object (effect templates end by themselves this way).
enum class ParticleStopAction : std::int32_t { None = 0, Disable = 1, Destroy = 2 };
BOOST_DESCRIBE_ENUM(ParticleStopAction, None, Disable, Destroy)

// `count` particles at `time` seconds into each emission cycle.
struct ParticleBurst {
    float time = 0;
    std::int32_t count = 0;
    void VisitFields(FieldVisitor& visitor);
};

// A key of a curve over a particle's life: `time` 0 (birth) to 1 (death).
struct ParticleCurveKey {
    float time = 0;
    float value = 1;
    void VisitFields(FieldVisitor& visitor);
};

struct ParticleColourKey {
    float time = 0;
    Colour colour;
    void VisitFields(FieldVisitor& visitor);
};

// A particle system: emits particles (a steady rate and bursts over an emission cycle of
// `duration` seconds, looping or once), moves them by their velocity and gravity, ages and
// kills them, and draws each as a camera-facing textured quad (all of one system in one batch of
// triangles) at its sorting layer and order. Size and colour follow curves over each particle's
// life. Never more than `maxParticles` are alive: emission past the limit is dropped. The
// system steps in its frame hook by the scaled frame time times `simulationSpeed`, then raises
// Simulated, where controllers read and write the live particles (GetParticles /
// SetParticles). Randomness comes from `seed`, so a run can be replayed. Owned by its object;
// main thread only.
class ParticleSystem final : public Renderer {
public:
    ParticleSystem();

    // Starts (or restarts) the emission cycle; a playing system goes on.
    void Play();
    // Stops emitting; live particles go on to the end of their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear();
    // Emits `count` particles now (within the limit).
    void Emit(std::int32_t count);
    bool IsEmitting() const { return _emitting; }
    // Emitting, or some particle still alive.
    bool IsAlive() const { return _emitting || !_particles.empty(); }
    // Steps the system by `seconds` of its own time (simulationSpeed is not applied here).
    void Simulate(float seconds);

    std::size_t ParticleCount() const { return _particles.size(); }
    std::int32_t MaxParticles() const { return maxParticles; }
    // Copies the live particles into `out` (as many as fit); returns how many were copied.
    std::size_t GetParticles(std::span<Particle> out) const;
    // The live particles become exactly `particles` (at most maxParticles of them); a particle
    // with no remaining lifetime dies at the next step.
    void SetParticles(std::span<const Particle> particles);
    // Raised after every step, with the system, so controllers place particles after motion.
    Event<ParticleSystem&>& Simulated() { return _simulated; }

    Bounds WorldBounds() const override;
    void Draw(IRenderer& renderer) override;
    void VisitFields(FieldVisitor& visitor) override;

    // Authored settings, read by prefabs.
    float duration = 1;                 // one emission cycle, seconds
    bool looping = true;
    bool playOnAwake = true;
    glm::vec2 startLifetime{1.0f, 1.0f}; // each a [min, max] range picked per particle
    glm::vec2 startSpeed{1.0f, 1.0f};
    glm::vec2 startSize{0.2f, 0.2f};
    glm::vec2 startRotation{0.0f, 0.0f}; // degrees about the view axis
    Colour startColour;
    glm::vec3 gravity{0.0f};             // units / s^2 in the simulation space
    std::int32_t maxParticles = 1000;
    float simulationSpeed = 1;
    ParticleSpace simulationSpace = ParticleSpace::Local;
    float rateOverTime = 10;             // particles a second while emitting
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 0.5f;
    float shapeAngle = 25;
    glm::vec3 shapeBox{1.0f, 1.0f, 0.0f};
    std::vector<ParticleCurveKey> sizeOverLifetime;   // multiplies the start size; none: 1
    std::vector<ParticleColourKey> colourOverLifetime; // multiplies the start colour; none: white
    AssetPath texture;                   // none draws untextured quads
    float scale = 1;                     // the renderer's size multiplier
    ParticleStopAction stopAction = ParticleStopAction::None;
    std::int32_t seed = 1;

protected:
    void OnWake() override;
    void OnFrame() override;

private:
    void EmitOne();
    void Ended();
    float Pick(glm::vec2 range);

    std::vector<Particle> _particles;
    std::mt19937 _random;
    float _cycleTime = 0;
    float _emitCarry = 0;
    bool _emitting = false;
    bool _played = false;              // played since the last end
    Event<ParticleSystem&> _simulated;

    // Drawing, reused between frames.
    TextureHandle _texture;
    std::string _loadedTexture;
    bool _textureTried = false;
    std::vector<DrawVertex> _vertices;
    std::vector<std::uint16_t> _indices;
};

// The value of a curve of keys at `t` (linear between keys, held past the ends); `fallback`
// for no keys. Keys are taken in time order as authored.
float EvaluateCurve(std::span<const ParticleCurveKey> keys, float t, float fallback = 1.0f);
Colour EvaluateGradient(std::span<const ParticleColourKey> keys, float t);

} // namespace qel
