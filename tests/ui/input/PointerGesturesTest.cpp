// The gestures the autoplay makes reach the tap dispatcher as a person's would: a tap clicks
// what lies under it, a drag starts a drag on what it pressed and clicks nothing.

#include "ui/input/PointerGestures.h"
#include "ui/support/UiTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace qel::test {
namespace {

using ::testing::Contains;
using ::testing::Not;

class PointerGesturesTest : public ::testing::Test, protected UiFixture {
protected:
    // Plays what the gestures hold, one frame of 1/60 s each, as the client's frames do.
    int Play()
    {
        int frames = 0;
        while (gestures.Step()) {
            Frame(1.0f / 60);
            ++frames;
        }
        return frames;
    }
    static glm::vec2 At(glm::vec2 world)
    {
        const InputVector3 screen = Screen(world);
        return {screen.x, screen.y};
    }

    PointerGestures gestures{*input};
};

TEST_F(PointerGesturesTest, ATapClicksWhatLiesUnderItAndADragClicksNothing)
{
    AddProbe("Card", {0, -3});
    AddProbe("Button", {3, 3});
    Frame();
    struct Case {
        const char* name;
        bool drag;
        const char* expected;   // an event the gesture must cause (a drag ends as one)
        const char* forbidden;  // one it must not
    };
    const Case cases[] = {
        {"tap", false, "Button:Click", "Button:DragStart"},
        {"drag", true, "Card:End+drag", "Card:Click"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TakeEvents();
        if (c.drag)
            gestures.Drag(At({0, -3}), At({-3, 3}));
        else
            gestures.Tap(At({3, 3}));
        EXPECT_TRUE(gestures.Busy());
        Play();
        EXPECT_FALSE(gestures.Busy());
        EXPECT_FALSE(input->held) << "a gesture ends let go";
        const auto events = TakeEvents();
        EXPECT_THAT(events, Contains(c.expected));
        EXPECT_THAT(events, Not(Contains(c.forbidden)));
    }
    // A drag ends over its target.
    EXPECT_FLOAT_EQ(input->position.x, At({-3, 3}).x);
    EXPECT_FLOAT_EQ(input->position.y, At({-3, 3}).y);
}

TEST_F(PointerGesturesTest, ACanceledGestureLetsGoAtOnce)
{
    gestures.Drag({100, 100}, {500, 900});
    gestures.Step();
    ASSERT_TRUE(input->held);
    gestures.Cancel();
    EXPECT_FALSE(input->held);
    EXPECT_FALSE(gestures.Step());
}

} // namespace
} // namespace qel::test
