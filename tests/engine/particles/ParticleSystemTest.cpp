/*
 * Checks the particle system's emission, limits, ageing, buffer access and drawing. Time moves in
 * two ways: Run steps the whole engine, which also lets a finished effect destroy its object,
 * while Simulate advances a single system by an exact amount. Counts and lifetimes are compared
 * with figures worked out from the authored rates and times. The drawing test uses an engine of
 * its own with a fake renderer, so that the submitted vertices can be read back.
 */
#include "engine/support/EngineTestSupport.h"

#include "engine/camera/Camera.h"
#include "engine/fakes/FakeRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <vector>

namespace qel::test {
namespace {

constexpr float Frame = 1.0f / 60.0f;

class ParticleSystemTest : public ::testing::Test, protected EngineFixture {
protected:
    // Steps in small slices rather than one long step, so emission and ageing happen frame by
    // frame as in play.
    void Run(int frames, float dt = Frame)
    {
        for (int i = 0; i < frames; ++i)
            engine->Step(dt);
    }
};

// A fast emitter with bursts far above its limit: the count climbs to the limit and stays
// there; a slower simulation emits in proportion.
TEST_F(ParticleSystemTest, TheCountNeverPassesTheLimitAndSimulationSpeedScalesTime)
{
    // The burst alone asks for 500 particles against a limit of 50, and the rate adds 10 more a
    // frame (600 / 60).
    auto prefab = Prefab::Parse(R"({"name": "Sparks", "components": [{"type": "ParticleSystem",
        "maxParticles": 50, "rateOverTime": 600, "startLifetime": [2, 3], "bursts": [{"time": 0, "count": 500}]}]})",
                                "sparks");
    ASSERT_TRUE(prefab);
    ParticleSystem& sparks = *engine->Instantiate(*prefab).Get<ParticleSystem>();
    // The highest count is sampled after every frame, so a brief overshoot would show even if the
    // final count were right.
    std::size_t most = 0;
    for (int i = 0; i < 120; ++i) {
        Run(1);
        most = std::max(most, sparks.ParticleCount());
    }
    EXPECT_EQ(most, 50u);
    EXPECT_EQ(sparks.ParticleCount(), 50u);

    SceneObject& slowObject = engine->CreateObject("slow");
    ParticleSystem& slow = slowObject.Add<ParticleSystem>();
    ParticleSystem& fast = engine->CreateObject("fast").Add<ParticleSystem>();
    for (ParticleSystem* s : {&slow, &fast}) {
        s->rateOverTime = 60;
        // A life of 10 s outlasts the one second simulated here, so no particle dies and the count
        // equals the number emitted: 60 at full speed, 30 at half. The tolerance of 1 allows for
        // rounding in the summed frame times.
        s->startLifetime = {10, 10};
    }
    slow.simulationSpeed = 0.5f;
    Run(60);
    EXPECT_NEAR(static_cast<double>(fast.ParticleCount()), 60.0, 1.0);
    EXPECT_NEAR(static_cast<double>(slow.ParticleCount()), 30.0, 1.0);
}

TEST_F(ParticleSystemTest, LiveParticlesAreReadAndWrittenBack)
{
    ParticleSystem& system = engine->CreateObject("system").Add<ParticleSystem>();
    // With no rate, the five particles from Emit are the whole population and the counts below are
    // exact.
    system.rateOverTime = 0;
    system.startLifetime = {2, 2};
    system.Emit(5);
    // Sized to the system's limit, so it has room for any live count; the last part of the test
    // also relies on it holding more than three entries.
    std::vector<Particle> buffer(static_cast<std::size_t>(system.MaxParticles()));
    ASSERT_EQ(system.GetParticles(buffer), 5u);
    EXPECT_EQ(buffer[0].startLifetime, 2.0f);
    EXPECT_NE(buffer[0].randomSeed, buffer[1].randomSeed);

    buffer[2].position = {4, 5, 6};
    buffer[2].rotation3D = {0, 0, 45};
    buffer[3].remainingLifetime = 0; // dies at the next step
    // Just the five entries that were read are written back; the rest of the buffer holds default
    // particles.
    system.SetParticles(std::span(buffer).first(5));
    std::vector<Particle> again(5);
    // A particle written with no life left still counts until time moves on, so five are read here
    // and four after Simulate.
    ASSERT_EQ(system.GetParticles(again), 5u);
    EXPECT_EQ(again[2].position, glm::vec3(4, 5, 6));
    EXPECT_EQ(again[2].rotation3D, glm::vec3(0, 0, 45));
    EXPECT_EQ(again[4].randomSeed, buffer[4].randomSeed);
    system.Simulate(0.5f);
    EXPECT_EQ(system.ParticleCount(), 4u);
    ASSERT_EQ(system.GetParticles(again), 4u);
    // Each survivor began with 2 s and has aged 0.5 s, which leaves 1.5 s.
    EXPECT_NEAR(again[0].remainingLifetime, 1.5f, 1e-6f);

    // Writing back more than the limit keeps the limit.
    system.maxParticles = 3;
    system.SetParticles(buffer);
    EXPECT_EQ(system.ParticleCount(), 3u);
}

// A hit effect as authored: one burst, no loop, destroys its object after its last particle.
TEST_F(ParticleSystemTest, AnEffectEndsByItselfAfterItsLastParticle)
{
    auto prefab = Prefab::Parse(R"({"name": "Hit", "components": [{"type": "ParticleSystem", "looping": false,
        "duration": 0.2, "rateOverTime": 0, "bursts": [{"time": 0, "count": 12}], "startLifetime": [0.3, 0.5],
        "stopAction": "Destroy"}]})",
                                "hit");
    ASSERT_TRUE(prefab);
    // A Ref turns empty when its object is destroyed, which is what the last check reads; a plain
    // pointer would dangle.
    Ref<SceneObject> hit = &engine->Instantiate(*prefab);
    Run(1);
    EXPECT_EQ(hit->Get<ParticleSystem>()->ParticleCount(), 12u);
    // With the first frame this makes 21 frames, past the duration of 0.2 s but short of the
    // longest life of 0.5 s, so the object must still exist.
    Run(20); // 0.35 s: some have died, the emission cycle is over
    ASSERT_TRUE(hit);
    EXPECT_FALSE(hit->Get<ParticleSystem>()->IsEmitting());
    // 33 frames in total come to 0.55 s.
    Run(12); // past the longest life
    EXPECT_FALSE(hit);
}

TEST_F(ParticleSystemTest, AllParticlesDrawInOneBatchSizedAndTintedOverTheirLives)
{
    auto renderer = std::make_unique<FakeRenderer>();
    // The engine takes ownership of the renderer below, so this plain pointer is kept for
    // inspection and is valid only while the engine lives.
    FakeRenderer* fake = renderer.get();
    fake->AddTexture("Particles/soft_dot", {64, 64});
    fake->SetOutputSize({100, 100});
    EngineBackends backends;
    backends.renderer = std::move(renderer);
    Engine drawing(std::move(backends));
    drawing.CreateObject("camera").Add<Camera>();
    SceneObject& object = drawing.CreateObject("dots");
    object.GetTransform().SetLocalPosition({1, 0, 5});
    ParticleSystem& system = object.Add<ParticleSystem>();
    system.rateOverTime = 0;
    system.startSize = {2, 2};
    // No speed and a point shape keep the three particles on the object's position, which makes
    // the vertex and bounds figures predictable.
    system.startSpeed = {0, 0};
    system.texture.path = "Particles/soft_dot";
    system.sizeOverLifetime = {{0, 1}, {1, 0}};
    system.colourOverLifetime = {{0, Colour{1, 1, 1, 1}}, {1, Colour{1, 0, 0, 0}}};
    system.shape = ParticleShape::Point;
    system.Emit(3);
    system.Simulate(0.5f); // half-way through a life of 1 s
    drawing.Render();
    ASSERT_EQ(fake->Draws().size(), 1u);
    const FakeRenderer::DrawCall& call = fake->Draws()[0];
    EXPECT_TRUE(call.texture);
    // Three particles make three quads, with 4 vertices and 6 indices each.
    EXPECT_EQ(call.vertices.size(), 12u);
    EXPECT_EQ(call.indices.size(), 18u);
    EXPECT_NEAR(call.vertices[2].position.x - call.vertices[0].position.x, 1.0f, 1e-5f); // size 2 x 0.5
    // Green and alpha both run from 1 to 0 over the life, so half-way they are 0.5.
    EXPECT_NEAR(call.vertices[0].colour.g, 0.5f, 1e-5f);
    EXPECT_NEAR(call.vertices[0].colour.a, 0.5f, 1e-5f);
    const Bounds bounds = system.WorldBounds();
    // The bounds are in world space: centred on the object's x of 1, with half of the current size
    // 1 as the extent.
    EXPECT_NEAR(bounds.center.x, 1.0f, 1e-5f);
    EXPECT_NEAR(bounds.extents.x, 0.5f, 1e-5f);
}

} // namespace
} // namespace qel::test
