#include "battle/targeting/TargetingPointUI.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "ui/support/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qel::test {
namespace {

class TargetingPointUITest : public ::testing::Test, public UiFixture {
protected:
    TargetingPointUI& Make()
    {
        SceneObject& root = engine->CreateObject("Marker");
        for (const char* name : {"top_left", "top_right", "bottom_left", "bottom_right"})
            engine->CreateObject(name, &root.GetTransform());
        TargetingPointUI& point = root.Add<TargetingPointUI>();
        point.Width = 0.15f;
        point.Height = 0.2f;
        point.Scale = 0.65f;
        return point;
    }
    static constexpr float kStep = 1.0f / 60;
};

TEST_F(TargetingPointUITest, AMarkerFliesInWithinAQuarterSecondOfItsFirstFrameAndThenPulsesForEver)
{
    TargetingPointUI& point = Make();
    // First frame: the appearance starts from spread 3, scale 3, alpha 0 (a delay shorter than
    // the frame lets the flight begin in it).
    Frame(kStep);
    EXPECT_GT(point.Spread(), 2.5f);
    EXPECT_GT(point.Scale, 2.5f);
    EXPECT_LT(point.Color.a, 0.2f);
    // The corners stand at (±(spread + Width), ±(spread + Height)), set in the frame pass from
    // the value the tweens left in the frame before.
    const float spread = point.Spread();
    Frame(kStep);
    const glm::vec3 topLeft = point.Corner(0)->GetTransform().LocalPosition();
    const glm::vec3 bottomRight = point.Corner(3)->GetTransform().LocalPosition();
    EXPECT_NEAR(topLeft.x, -(spread + 0.15f), 1e-4f);
    EXPECT_NEAR(topLeft.y, spread + 0.2f, 1e-4f);
    EXPECT_NEAR(bottomRight.x, spread + 0.15f, 1e-4f);
    EXPECT_NEAR(bottomRight.y, -(spread + 0.2f), 1e-4f);
    // Within 0.15 s of delay and 0.2 s of flight it reaches its own size, fully opaque.
    float closest = 3;
    float scaleThere = 0;
    float opaque = 0;
    for (int i = 0; i < 22; ++i) {
        Frame(kStep);
        if (point.Spread() < closest) {
            closest = point.Spread();
            scaleThere = point.Scale;
        }
        opaque = std::max(opaque, point.Color.a);
    }
    EXPECT_LT(closest, 0.01f);
    EXPECT_NEAR(scaleThere, 0.65f, 0.02f);
    EXPECT_GT(opaque, 0.99f);
    EXPECT_NEAR(point.Corner(1)->GetTransform().LocalScale().x, point.Scale, 0.05f);
    // Then it pulses: out to spread 0.1 and back, without end.
    float widest = 0;
    float narrowest = 1;
    for (int i = 0; i < 120; ++i) {
        Frame(kStep);
        widest = std::max(widest, point.Spread());
        narrowest = std::min(narrowest, point.Spread());
    }
    EXPECT_NEAR(widest, 0.1f, 0.01f);
    EXPECT_LT(narrowest, 0.02f);
    EXPECT_TRUE(point.IsAnimating());
    point.StopAnimation(false);
    EXPECT_FALSE(point.IsAnimating());
}

} // namespace
} // namespace qel::test
