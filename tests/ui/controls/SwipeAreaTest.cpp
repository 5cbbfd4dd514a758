/*
 * Plays pointer strokes over a swipe area and counts the left and right swipes raised. Each table
 * row is one press, a held frame per offset and a release.
 */
#include "ui/support/UiTestSupport.h"

#include "ui/controls/SwipeComponent.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

struct Stroke {
    const char* name;
    std::vector<glm::vec2> offsets; // pixels from the press point, one held frame of 0.05 s each
    int rights;
    int lefts;
};

std::ostream& operator<<(std::ostream& out, const Stroke& s)
{
    return out << s.name;
}

// A swipe needs more than 3 pixels sideways within 0.2 s. The step to 8 comes 4 * 0.05 = 0.2 s
// after the press in the last row and still counts, but 6 * 0.05 = 0.3 s after it in TooSlow. A
// slant of 0.6 on 1 pixel spoils the whole stroke, even if it straightens later.
const Stroke Strokes[] = {
    {"QuickRightOnceNotBack", {{0, 0}, {4, 0.3f}, {-10, 0.3f}, {-20, 0}}, 1, 0},
    {"QuickLeft", {{0, 0}, {-4, 0}}, 0, 1},
    {"ThreePixelsIsNotPast", {{0, 0}, {3, 0}}, 0, 0},
    {"TooSlanted", {{0, 0}, {1, 0.6f}, {8, 0}}, 0, 0},
    {"TooSlow", {{0, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {8, 0}}, 0, 0},
    {"ExactlyTheTimeLimitStillSwipes", {{0, 0}, {1, 0}, {1, 0}, {1, 0}, {8, 0}}, 1, 0},
};

class SwipeAreaTest : public ::testing::TestWithParam<Stroke>, protected UiFixture {};

TEST_P(SwipeAreaTest, StrokeRaisesAtMostOneSwipe)
{
    const Stroke& s = GetParam();
    SceneObject& area = engine->CreateObject("Area");
    area.Add<BoxCollider2D>().SetSize({4, 4});
    SwipeComponent& swipe = area.Add<SwipeComponent>();
    int rights = 0, lefts = 0;
    swipe.OnRight.Subscribe([&] { ++rights; });
    swipe.OnLeft.Subscribe([&] { ++lefts; });
    Frame();

    const InputVector3 start = Screen({0, 0});
    // Offsets are added to the press point, not to the previous position.
    for (const glm::vec2 offset : s.offsets)
        Hold({start.x + offset.x, start.y + offset.y, 0});
    Release();
    EXPECT_EQ(rights, s.rights);
    EXPECT_EQ(lefts, s.lefts);
}

INSTANTIATE_TEST_SUITE_P(Strokes, SwipeAreaTest, ::testing::ValuesIn(Strokes),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace qel::test
