#include "engine/particles/ParticleSystem.h"
#include "engine_sdl/support/SdlTestScene.h"

namespace qel::test {
namespace {

class ParticleBatchTest : public SdlTestScene {
protected:
    void SetUp() override { Open({240, 240}, 40); } // 6 x 6 world units
};

// Unturned one-colour particles are axis-aligned quads, which sprites would have copied one
// rectangle at a time; a system's particles go to SDL as one geometry call instead.
TEST_F(ParticleBatchTest, PlainParticlesOfOneSystemDrawInOneGeometryCall)
{
    SceneObject& o = engine->CreateObject("effect");
    ParticleSystem& p = o.Add<ParticleSystem>();
    p.playOnAwake = false;
    p.maxParticles = 50;
    p.shape = ParticleShape::Box;
    p.shapeBox = {4, 4, 0};
    p.startSpeed = {0, 0};
    p.startSize = {0.5f, 0.5f};
    p.startLifetime = {10, 10};
    p.startColour = Colour{0, 1, 0, 1};
    engine->Step(1.0f / 60);
    p.Emit(50);
    p.Simulate(1e-3f);
    ASSERT_EQ(p.ParticleCount(), 50u);
    std::vector<Particle> particles(50);
    p.GetParticles(particles);
    particles[0].position = {0, 0, 0}; // one probed where nothing else need be
    p.SetParticles(particles);

    Shoot("particle_batch");
    EXPECT_EQ(platform.renderer->Counts().copies, 0u);
    EXPECT_EQ(platform.renderer->Counts().geometry, 1u);
    EXPECT_TRUE(Near(At({0, 0, 0}), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(At({2.9f, 2.9f, 0}), {0, 0, 0, 255})); // outside the box
}

} // namespace
} // namespace qel::test
