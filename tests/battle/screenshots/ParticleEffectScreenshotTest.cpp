#include "battle/BattleComponents.h"
#include "battle/animation/ParticlesPathData.h"
#include "engine/particles/ParticleSystem.h"
#include "engine_sdl/support/SdlTestScene.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

// The authored effects on the software renderer: a hit burst on the left, a sparkle at the top
// right and a particle stream along a smooth path on the right.
class ParticleEffectScreenshotTest : public SdlTestScene {
protected:
    void SetUp() override
    {
        Open({540, 960}, 40);
        RegisterBattleComponents(engine->Components());
        camera->SetClearColour(Colour{0.06f, 0.07f, 0.12f, 1});
    }
    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
            engine->Step(1.0f / 60.0f);
    }
    void ShootBattle(const std::string& name)
    {
        const auto file = std::filesystem::path("screenshots") / "battle" / (name + ".png");
        ASSERT_TRUE(SaveScreenshot(*engine, *platform.renderer, file));
        frame = platform.renderer->Capture();
        ASSERT_TRUE(frame);
    }
    static int Brightness(Rgba c) { return c.r + c.g + c.b; }
    const Rgba background{15, 18, 31, 255};
};

TEST_F(ParticleEffectScreenshotTest, AHitBurstASparkleAndAPathStreamDrawAndTheBurstEndsByItself)
{
    EngineLogCapture warnings;
    SceneObject* hit = engine->Instantiate("prefabs/Effects/HitSparks");
    SceneObject* sparkle = engine->Instantiate("prefabs/Effects/Sparkle");
    SceneObject* stream = engine->Instantiate("prefabs/Effects/PathStream");
    ASSERT_TRUE(hit && sparkle && stream);
    hit->GetTransform().SetPosition({-3.5f, 2.0f, 0});
    sparkle->GetTransform().SetPosition({3.0f, 8.0f, 0});
    stream->GetTransform().SetPosition({2.5f, -4.0f, 0});
    Ref<SceneObject> hitRef(hit);

    Run(6); // the burst is spreading
    ShootBattle("particles_hit_early");
    EXPECT_GT(Brightness(At({-3.5f, 2.0f, 0})), 500) << "the middle of the burst glows";

    Run(84); // 1.5 s: the burst is over, the stream has filled its path
    ShootBattle("particles_path_stream");
    EXPECT_FALSE(hitRef) << "the burst destroyed its object after its last particle";
    EXPECT_TRUE(Near(At({-3.5f, 2.0f, 0}), background));
    EXPECT_TRUE(Near(AtScreen(5, 5), background));

    // The smooth path passes through its inner control points: the stream is bright there and
    // blue-cyan in colour.
    auto& path = *stream->Get<Particles::ParticlesPathData>();
    ASSERT_NEAR(path.TotalDistance(), 4.272f + 2.5f + 4.743f, 0.01f);
    for (const glm::vec3 local : {glm::vec3(-1, 0, 0), glm::vec3(1, -1.5f, 0)}) {
        const Rgba c = At(stream->GetTransform().TransformPoint(local));
        EXPECT_GT(c.b, 120) << local.x;
        EXPECT_GT(c.b, c.r) << local.x;
    }
    // Far from the path, on the same side of the screen, nothing is drawn.
    EXPECT_TRUE(Near(At({6.0f, -10.0f, 0}), background));
    EXPECT_GT(stream->Get<ParticleSystem>()->ParticleCount(), 60u);
    EXPECT_EQ(warnings.lines.size(), 0u);
}

} // namespace
} // namespace qel::test
