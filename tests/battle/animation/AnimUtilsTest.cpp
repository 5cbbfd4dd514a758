/*
 * Applies AnimUtils::UpdatePSParameters to a small effect tree with one particle system child and
 * one sprite child. The first call leaves sprites out and the second takes them in but gives no
 * scale, and after each the scale, speed and sorting layer of both children are compared. The
 * second call works on what the first one left, so their order matters.
 */
#include "ui/support/UiTestSupport.h"

#include "battle/animation/AnimUtils.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/views/ISpriteView.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

// A sprite renderer without drawing.
class StillSprite final : public Renderer, public ISpriteView {
public:
    Bounds WorldBounds() const override { return {}; }
    void Draw(IRenderer&) override {}
    void ShowSprite(const AssetPath&) override {}
    void SetDrawSize(glm::vec2) override {}
};

class AnimUtilsTest : public ::testing::Test, protected UiFixture {};

TEST_F(AnimUtilsTest, AnEffectsSystemsAndOnlyWhenAskedItsSpritesTakeScaleSpeedAndLayer)
{
    SceneObject& effect = engine->CreateObject("Effect");
    SceneObject& sparks = engine->CreateObject("Sparks", &effect.GetTransform());
    auto& system = sparks.Add<ParticleSystem>();
    sparks.SetActive(false); // inactive ones count too
    SceneObject& glow = engine->CreateObject("Glow", &effect.GetTransform());
    auto& sprite = glow.Add<StillSprite>();

    AnimUtils::UpdatePSParameters(effect, 2.0f, 0.5f, "AboveBoard", false);
    // The scale goes to x and y only; z stays 1.
    EXPECT_EQ(sparks.GetTransform().LocalScale(), glm::vec3(2, 2, 1));
    EXPECT_EQ(system.simulationSpeed, 0.5f);
    EXPECT_EQ(system.SortingLayerName(), "AboveBoard");
    EXPECT_EQ(glow.GetTransform().LocalScale(), glm::vec3(1));
    EXPECT_EQ(sprite.SortingLayerName(), "Default");

    // No scale given: scales stay, the rest is set.
    AnimUtils::UpdatePSParameters(effect, 0.0f, 1.5f, "FloatingText", true);
    EXPECT_EQ(sparks.GetTransform().LocalScale(), glm::vec3(2, 2, 1));
    EXPECT_EQ(system.simulationSpeed, 1.5f);
    // Still 1 after both calls: the first left sprites out, the second had no scale to give.
    EXPECT_EQ(glow.GetTransform().LocalScale(), glm::vec3(1));
    EXPECT_EQ(sprite.SortingLayerName(), "FloatingText");
}

} // namespace
} // namespace qel::test
