/*
 * Checks how an Animator stores named parameters and turns them into a look. One test reads
 * parameters straight back from the component. The other builds a prefab with authored rules,
 * changes one parameter at a time, steps the engine and reads the result from a probe component on
 * the same object. Nothing resets the parameters between those steps, so each expected look
 * depends on the steps before it.
 */
#include "engine/support/EngineTestSupport.h"

#include "engine/animation/Animator.h"
#include "engine/views/ISpriteColour.h"
#include "engine/views/ISpriteView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qel::test {
namespace {

// Stands in for a sprite component: it implements both sprite interfaces and keeps the last
// picture and tint it was given. The starting values match the prefab's unruled look, white and
// "Heroes/castle".
class LookProbe final : public Component, public ISpriteView, public ISpriteColour {
public:
    Colour SpriteColour() const override { return tint; }
    void SetSpriteColour(Colour colour) override { tint = colour; }
    void ShowSprite(const AssetPath& path) override { picture = path; }
    void SetDrawSize(glm::vec2) override {}
    Colour tint = Colour::White();
    AssetPath picture{"Heroes/castle"};
};

class AnimatorTest : public ::testing::Test, protected EngineFixture {
protected:
    // The prefab names LookProbe as a component type, so it has to be registered before the prefab
    // is instantiated.
    AnimatorTest() { engine->Components().Register<LookProbe>(); }
};

TEST_F(AnimatorTest, ParametersReadBackAndUnsetOnesAreFalseAndZero)
{
    Animator& animator = engine->CreateObject("view").Add<Animator>();
    animator.SetBool("isTarget", true);
    animator.SetBool("isAlly", false);
    animator.SetFloat("time_remaining", 12.5f);
    EXPECT_TRUE(animator.GetBool("isTarget"));
    EXPECT_FALSE(animator.GetBool("isAlly"));
    // HasParameter tells a parameter set to false from one never set; GetBool returns false for
    // both.
    EXPECT_TRUE(animator.HasParameter("isAlly"));
    EXPECT_EQ(animator.GetFloat("time_remaining"), 12.5f);
    EXPECT_FALSE(animator.GetBool("isDestroyed"));
    EXPECT_EQ(animator.GetFloat("nothing"), 0.0f);
    EXPECT_FALSE(animator.HasParameter("isDestroyed"));
    // The names come back in alphabetical order, not in the order they were set.
    EXPECT_THAT(animator.ParameterNames(), ::testing::ElementsAre("isAlly", "isTarget", "time_remaining"));
}

// The last matching rule wins; with none matching, the look from before comes back.
TEST_F(AnimatorTest, AuthoredRulesTurnTheStateIntoALookInTheNextFrame)
{
    auto prefab = Prefab::Parse(R"({"name": "Tower", "components": [{"type": "LookProbe"}, {"type": "Animator", "sprite": "Heroes/castle",
        "rules": [{"parameter": "isTarget", "useTint": true, "tint": [1, 0.4, 0.4, 1]},
                  {"parameter": "isDestroyed", "sprite": "Heroes/castle_destroyed", "useTint": true, "tint": [0.5, 0.5, 0.5, 1]},
                  {"parameter": "time_remaining", "minimum": 0.001, "maximum": 5, "useTint": true, "tint": [1, 1, 0, 1]}]}]})",
                                "tower");
    ASSERT_TRUE(prefab);
    SceneObject& tower = engine->Instantiate(*prefab);
    Animator& animator = *tower.Get<Animator>();
    LookProbe& look = *tower.Get<LookProbe>();
    struct Step {
        const char* name;
        float value;
        const char* picture;
        Colour tint;
    };
    // With isTarget still 1, time_remaining 3 lies within 0.001 to 5 and its later rule turns the
    // tint yellow; 9 lies outside, so the red of isTarget returns.
    for (const Step s : {Step{"isTarget", 1, "Heroes/castle", {1, 0.4f, 0.4f, 1}},
                         Step{"time_remaining", 3, "Heroes/castle", {1, 1, 0, 1}},
                         Step{"time_remaining", 9, "Heroes/castle", {1, 0.4f, 0.4f, 1}},
                         Step{"isDestroyed", 1, "Heroes/castle_destroyed", {0.5f, 0.5f, 0.5f, 1}},
                         Step{"isDestroyed", 0, "Heroes/castle", {1, 0.4f, 0.4f, 1}},
                         Step{"isTarget", 0, "Heroes/castle", Colour::White()}}) {
        // SetFloat also drives the flag rules: they give no range, and they match at 1 and not at
        // 0.
        animator.SetFloat(s.name, s.value);
        engine->Step(0.1f);
        EXPECT_EQ(look.picture.path, s.picture) << s.name << " " << s.value;
        EXPECT_EQ(look.tint, s.tint) << s.name << " " << s.value;
    }
}

} // namespace
} // namespace qel::test
