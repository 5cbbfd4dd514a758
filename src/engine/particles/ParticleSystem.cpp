/*
 * Simulates particles and draws them as textured quads. OnFrame passes the frame time, scaled by
 * simulationSpeed, to Simulate, which ages and moves the living, drops the dead, emits from bursts
 * and the steady rate, raises _simulated and runs the stop action once IsAlive turns false. Draw
 * and WorldBounds only read the particle list. Random values come from one generator seeded in
 * OnWake, so the order of draws decides what a seed produces.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace qel {

namespace {

// Four vertices a quad: 16384 quads use indices 0 to 65535, the full 16-bit range.
constexpr std::size_t MaxQuadsPerBatch = 65536 / 4; // 16-bit indices

float Clamp01(float t)
{
    // A particle written with startLifetime 0 makes the age NaN or infinite; that counts as age 0.
    return std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f;
}

} // namespace

void ParticleBurst::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("time", time);
    visitor.Field("count", count);
}

void ParticleCurveKey::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("time", time);
    visitor.Field("value", value);
}

void ParticleColourKey::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("time", time);
    visitor.Field("colour", colour);
}

// Keys must be in ascending time. Values between keys are linear: with (0, 1) and (0.5, 3), t =
// 0.25 gives f = 0.5 and the value 2. Outside the keys the end values hold. Two keys at one time
// make a jump: the first applies at that time, the second just after it.
float EvaluateCurve(std::span<const ParticleCurveKey> keys, float t, float fallback)
{
    if (keys.empty())
        return fallback;
    if (t <= keys.front().time)
        return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
            return keys[i - 1].value + (keys[i].value - keys[i - 1].value) * f;
        }
    }
    return keys.back().value;
}

// Same key rules as EvaluateCurve. White for no keys leaves the start colour unchanged when Draw
// multiplies by it.
Colour EvaluateGradient(std::span<const ParticleColourKey> keys, float t)
{
    if (keys.empty())
        return Colour::White();
    if (t <= keys.front().time)
        return keys.front().colour;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
            const glm::vec4 c = keys[i - 1].colour.ToVec4() * (1.0f - f) + keys[i].colour.ToVec4() * f;
            return {c.x, c.y, c.z, c.w};
        }
    }
    return keys.back().colour;
}

ParticleSystem::ParticleSystem() = default;

void ParticleSystem::VisitFields(FieldVisitor& visitor)
{
    Renderer::VisitFields(visitor);
    visitor.Field("duration", duration);
    visitor.Field("looping", looping);
    visitor.Field("playOnAwake", playOnAwake);
    visitor.Field("startLifetime", startLifetime);
    visitor.Field("startSpeed", startSpeed);
    visitor.Field("startSize", startSize);
    visitor.Field("startRotation", startRotation);
    visitor.Field("startColour", startColour);
    visitor.Field("gravity", gravity);
    visitor.Field("maxParticles", maxParticles);
    visitor.Field("simulationSpeed", simulationSpeed);
    visitor.Field("simulationSpace", simulationSpace);
    visitor.Field("rateOverTime", rateOverTime);
    visitor.Field("bursts", bursts);
    visitor.Field("shape", shape);
    visitor.Field("shapeRadius", shapeRadius);
    visitor.Field("shapeAngle", shapeAngle);
    visitor.Field("shapeBox", shapeBox);
    visitor.Field("sizeOverLifetime", sizeOverLifetime);
    visitor.Field("colourOverLifetime", colourOverLifetime);
    visitor.Field("texture", texture);
    visitor.Field("scale", scale);
    visitor.Field("stopAction", stopAction);
    visitor.Field("seed", seed);
}

void ParticleSystem::OnWake()
{
    _random.seed(static_cast<std::uint32_t>(seed));
    maxParticles = std::max(0, maxParticles);
    if (playOnAwake)
        Play();
}

void ParticleSystem::Play()
{
    // A second Play while emitting changes nothing. After a Stop it starts a new cycle and leaves
    // living particles in place.
    if (_emitting)
        return;
    _emitting = true;
    _played = true;
    _cycleTime = 0;
    _emitCarry = 0;
    // Bursts at time 0 go out on the first step.
}

void ParticleSystem::Stop(bool clear)
{
    // Living particles run out their time unless cleared; the stop action is left to a later
    // Simulate.
    _emitting = false;
    if (clear)
        Clear();
}

void ParticleSystem::Clear()
{
    _particles.clear();
}

float ParticleSystem::Pick(glm::vec2 range)
{
    // The ends may come in either order; equal ends take no number from the generator.
    const float lo = std::min(range.x, range.y);
    const float hi = std::max(range.x, range.y);
    if (!(hi > lo))
        return lo;
    return std::uniform_real_distribution<float>(lo, hi)(_random);
}

void ParticleSystem::EmitOne()
{
    if (_particles.size() >= static_cast<std::size_t>(std::max(0, maxParticles)))
        return;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    glm::vec3 position(0.0f);
    glm::vec3 direction(0.0f, 1.0f, 0.0f);
    const float turn = unit(_random) * 2.0f * std::numbers::pi_v<float>;
    const glm::vec3 around(std::cos(turn), std::sin(turn), 0.0f);
    switch (shape) {
    case ParticleShape::Point:
        break;
    case ParticleShape::Circle:
        // The square root spreads points evenly over the disc; without it they would crowd at the
        // centre.
        position = around * (shapeRadius * std::sqrt(unit(_random)));
        direction = around;
        break;
    case ParticleShape::Cone: {
        // One number sets both place and tilt, so the directions fan out: with shapeRadius 2,
        // shapeAngle 30 and along 0.5 the particle starts at x = 1, leaning 15 degrees from +y
        // towards +x.
        const float along = unit(_random) * 2.0f - 1.0f;
        position = glm::vec3(along * shapeRadius, 0.0f, 0.0f);
        const float angle = glm::radians(std::clamp(shapeAngle, 0.0f, 90.0f) * along);
        direction = glm::vec3(std::sin(angle), std::cos(angle), 0.0f);
        break;
    }
    case ParticleShape::Box:
        position = (glm::vec3(unit(_random), unit(_random), unit(_random)) - 0.5f) * shapeBox;
        break;
    }
    Particle p;
    // Above 0, so that a new particle is alive and the divisions by startLifetime are defined.
    p.startLifetime = std::max(1e-4f, Pick(startLifetime));
    p.remainingLifetime = p.startLifetime;
    p.velocity = direction * Pick(startSpeed);
    p.startSize = std::max(0.0f, Pick(startSize));
    p.rotation3D = glm::vec3(0.0f, 0.0f, Pick(startRotation));
    p.startColour = startColour;
    p.randomSeed = static_cast<std::uint32_t>(_random());
    // World particles go through the transform once, at birth, and don't follow the object later.
    // The fourth component 0 keeps translation out of the velocity.
    if (simulationSpace == ParticleSpace::World) {
        const Transform& t = GetTransform();
        p.position = t.TransformPoint(position);
        p.velocity = glm::vec3(t.LocalToWorld() * glm::vec4(p.velocity, 0.0f));
    } else {
        p.position = position;
    }
    _particles.push_back(p);
}

void ParticleSystem::Emit(std::int32_t count)
{
    for (std::int32_t i = 0; i < count && _particles.size() < static_cast<std::size_t>(std::max(0, maxParticles)); ++i)
        EmitOne();
}

void ParticleSystem::Simulate(float seconds)
{
    if (!(seconds > 0.0f) || !std::isfinite(seconds))
        return;
    // Age and move the living first, so that particles born in this step start fresh.
    for (Particle& p : _particles) {
        p.remainingLifetime -= seconds;
        // Velocity changes before position: from rest under gravity -10, a 0.1 s step gives -1 and
        // a move of -0.1.
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
    }
    std::erase_if(_particles, [](const Particle& p) { return !(p.remainingLifetime > 0.0f); });

    if (_emitting) {
        const float cycle = std::max(1e-3f, duration);
        float left = seconds;
        // Each pass stops at the end of a cycle. With duration 1, _cycleTime 0.9 and 0.3 seconds
        // to run, it takes 0.1, wraps to 0 and takes 0.2.
        while (left > 0.0f && _emitting) {
            const float from = _cycleTime;
            const float step = std::min(left, cycle - _cycleTime);
            const float to = from + step;
            for (const ParticleBurst& burst : bursts)
                if ((burst.time > from || (from == 0.0f && burst.time <= 0.0f)) && burst.time <= to)
                    Emit(burst.count);
            // The fraction is carried over: at rate 10, a step of 0.25 gives 2.5, so 2 go out and
            // 0.5 stays; the next gives 3. What maxParticles refuses is not made up later.
            _emitCarry += std::max(0.0f, rateOverTime) * step;
            const float whole = std::floor(_emitCarry);
            _emitCarry -= whole;
            Emit(static_cast<std::int32_t>(std::min(whole, static_cast<float>(std::numeric_limits<std::int32_t>::max()))));
            left -= step;
            _cycleTime = to;
            // The reset to exactly 0 is what the burst test above relies on to let time 0 bursts
            // out again in the next cycle.
            if (_cycleTime >= cycle) {
                _cycleTime = 0;
                if (!looping)
                    _emitting = false;
                else if (step <= 0.0f)
                    break;
            }
        }
    }
    // Raised before the end test, so a subscriber can still change the particles in this step.
    _simulated.Raise(*this);
    if (!IsAlive() && _played)
        Ended();
}

void ParticleSystem::Ended()
{
    // Cleared first, so the action runs once per Play.
    _played = false;
    switch (stopAction) {
    case ParticleStopAction::None:
        break;
    case ParticleStopAction::Disable:
        Owner().SetActive(false);
        break;
    case ParticleStopAction::Destroy:
        Owner().Destroy();
        break;
    }
}

void ParticleSystem::OnFrame()
{
    // A speed of 0 or below passes 0, and Simulate returns without raising _simulated.
    Simulate(GetEngine().Time().DeltaTime() * std::max(0.0f, simulationSpeed));
}

std::size_t ParticleSystem::GetParticles(std::span<Particle> out) const
{
    const std::size_t n = std::min(out.size(), _particles.size());
    std::copy_n(_particles.begin(), n, out.begin());
    return n;
}

void ParticleSystem::SetParticles(std::span<const Particle> particles)
{
    // Replaces the whole list; particles past the limit are dropped from the end.
    const std::size_t n = std::min(particles.size(), static_cast<std::size_t>(std::max(0, maxParticles)));
    _particles.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(n));
}

Bounds ParticleSystem::WorldBounds() const
{
    const Transform& t = GetTransform();
    if (_particles.empty())
        return Bounds{t.Position(), glm::vec3(0.0f)};
    const bool local = simulationSpace == ParticleSpace::Local;
    const float widen = std::abs(t.LossyScale().x) * scale;
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const Particle& p : _particles) {
        const glm::vec3 at = local ? t.TransformPoint(p.position) : p.position;
        const float half = 0.5f * p.startSize * widen * EvaluateCurve(sizeOverLifetime, 1.0f - p.remainingLifetime / p.startLifetime);
        lo = glm::min(lo, at - glm::vec3(half, half, 0.0f));
        hi = glm::max(hi, at + glm::vec3(half, half, 0.0f));
    }
    return Bounds::FromMinMax(lo, hi);
}

void ParticleSystem::Draw(IRenderer& renderer)
{
    if (_particles.empty())
        return;
    // Loads once per path: a failed load isn't retried until the path changes.
    if (!_textureTried || _loadedTexture != texture.path) {
        _textureTried = true;
        _loadedTexture = texture.path;
        _texture = texture.path.empty() ? TextureHandle{} : renderer.LoadTexture(texture.path);
    }
    const Transform& t = GetTransform();
    const bool local = simulationSpace == ParticleSpace::Local;
    const glm::mat4& toWorld = t.LocalToWorld();
    const float sizeScale = std::abs(t.LossyScale().x) * scale;
    for (std::size_t first = 0; first < _particles.size(); first += MaxQuadsPerBatch) {
        const std::size_t count = std::min(MaxQuadsPerBatch, _particles.size() - first);
        _vertices.resize(count * 4);
        _indices.resize(count * 6);
        for (std::size_t i = 0; i < count; ++i) {
            const Particle& p = _particles[first + i];
            const float age = Clamp01(1.0f - p.remainingLifetime / p.startLifetime);
            const float half = 0.5f * p.startSize * sizeScale * EvaluateCurve(sizeOverLifetime, age);
            const Colour over = EvaluateGradient(colourOverLifetime, age);
            const Colour c{p.startColour.r * over.r, p.startColour.g * over.g, p.startColour.b * over.b,
                           p.startColour.a * over.a};
            const glm::vec3 centre = local ? glm::vec3(toWorld * glm::vec4(p.position, 1.0f)) : p.position;
            const float angle = glm::radians(p.rotation3D.z);
            // The quad's half-edges, ay being ax turned 90 degrees. At angle 0 and half 1 they are
            // (1, 0, 0) and (0, 1, 0), so v[0] is the lower left corner and the four run
            // counter-clockwise.
            const glm::vec3 ax(std::cos(angle) * half, std::sin(angle) * half, 0.0f);
            const glm::vec3 ay(-ax.y, ax.x, 0.0f);
            DrawVertex* v = &_vertices[i * 4];
            v[0] = {centre - ax - ay, {0.0f, 0.0f}, c};
            v[1] = {centre + ax - ay, {1.0f, 0.0f}, c};
            v[2] = {centre + ax + ay, {1.0f, 1.0f}, c};
            v[3] = {centre - ax + ay, {0.0f, 1.0f}, c};
            const auto base = static_cast<std::uint16_t>(i * 4);
            std::uint16_t* x = &_indices[i * 6];
            x[0] = base;
            x[1] = static_cast<std::uint16_t>(base + 1);
            x[2] = static_cast<std::uint16_t>(base + 2);
            x[3] = base;
            x[4] = static_cast<std::uint16_t>(base + 2);
            x[5] = static_cast<std::uint16_t>(base + 3);
        }
        renderer.DrawBatch(_texture, _vertices, _indices);
    }
}

} // namespace qel
