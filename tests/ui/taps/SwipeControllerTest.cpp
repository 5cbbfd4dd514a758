/*
 * Tests that a sideways stroke is reported as a swipe and takes the press away from the tap
 * dispatcher. The swipe controller disables the dispatcher when it fires and enables it again once
 * the touch is over. The dispatcher was created earlier and runs first in a frame, so it handles
 * the pointer before the swipe is detected.
 */
#include "ui/support/UiTestSupport.h"

#include "ui/taps/SwipeController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qel::test {
namespace {

using ::testing::ElementsAre;

// A swipe needs 1 world unit (100 px) sideways and at most 0.5 (50 px) up or down.
class SwipeControllerTest : public ::testing::Test, protected UiFixture {
protected:
    SwipeControllerTest()
    {
        swipe = &engine->CreateObject("Swipe").Add<SwipeController>();
        swipe->minXthreshold = 1;
        swipe->maxYthreshold = 0.5f;
        swipe->OnSwipe.Subscribe([this](glm::vec3 delta) { swipes.push_back(delta); });
        // The box spans -4 to 4 units both ways, so the strokes in world coordinates below stay
        // over the probe.
        AddProbe("B", {0, 0}, {8, 8});
    }
    SwipeController* swipe = nullptr;
    std::vector<glm::vec3> swipes;
};

TEST_F(SwipeControllerTest, FiresOncePerTouchAndCancelsThePressUntilTheTouchEnds)
{
    Hold(Screen({0, 0}));
    // Half a unit is too short for a swipe, but at about 54 pixels from the start it already
    // begins a drag, hence the "+drag" events below.
    Hold(Screen({0.5f, 0.2f}));
    EXPECT_TRUE(swipes.empty());
    Hold(Screen({1.2f, 0.3f}));
    ASSERT_EQ(swipes.size(), 1u);
    EXPECT_NEAR(swipes[0].x, 1.2f, 1e-4f);
    EXPECT_NEAR(swipes[0].y, 0.3f, 1e-4f);
    EXPECT_FALSE(taps->Enabled());
    // Both moves are long enough to swipe again, so they show that the touch has used up its one
    // swipe.
    Hold(Screen({-2.0f, 0.0f}));
    Hold(Screen({3.0f, 0.0f}));
    EXPECT_EQ(swipes.size(), 1u) << "one swipe per touch";
    EXPECT_FALSE(taps->Enabled());

    Release();
    EXPECT_TRUE(taps->Enabled());
    EXPECT_THAT(TakeEvents(), ElementsAre("B:Start", "B:Pressed", "B:DragStart+drag", "B:Pressed+drag", "B:Canceled+drag"))
        << "the swiped press is cancelled and clicks nothing";
}

TEST_F(SwipeControllerTest, ReleaseFrameIsTestedAndTheDispatcherComesBackAFrameLater)
{
    Hold(Screen({0, 0}));
    input->position = Screen({1.5f, 0});
    // The pointer jumps 1.5 units in the same frame as the release, so no held frame ever saw the
    // stroke.
    Release();
    ASSERT_EQ(swipes.size(), 1u) << "the release frame is tested too";
    EXPECT_FALSE(taps->Enabled());
    Frame();
    EXPECT_TRUE(taps->Enabled());
}

TEST_F(SwipeControllerTest, SlantedOrShortStrokesDoNotSwipe)
{
    Hold(Screen({0, 0}));
    // Far enough sideways, but 0.6 units up exceeds the 0.5 allowed.
    Hold(Screen({1.5f, 0.6f}));
    Release();
    Hold(Screen({0, 0}));
    // Level, but 0.9 units falls short of the 1 needed.
    Hold(Screen({0.9f, 0}));
    Release();
    EXPECT_TRUE(swipes.empty());
}

TEST_F(SwipeControllerTest, LiftedFingerIsTestedWhereItWasNotAtTheScreenOrigin)
{
    // A tap near the bottom of the screen, far from its left edge: screen (0, 0) lies more
    // than 1 unit to the side and within 0.5 up or down of it.
    input->mouse = false;
    input->touches = {Touch(700, 20, TouchPhase::Began)};
    Frame();
    // The finger ends where it began, so the stroke has no length; the empty touch list after it
    // must not be read as a move to (0, 0).
    input->touches = {Touch(700, 20, TouchPhase::Ended)};
    Frame();
    input->touches.clear();
    Frame();
    EXPECT_TRUE(swipes.empty());
    EXPECT_TRUE(taps->Enabled());
}

TEST_F(SwipeControllerTest, DisablingItEnablesTheDispatcher)
{
    Hold(Screen({0, 0}));
    Hold(Screen({2, 0}));
    ASSERT_FALSE(taps->Enabled());
    // The touch is still held, so no release would have enabled the dispatcher; disabling the
    // swipe controller does it at once, without a frame.
    swipe->SetEnabled(false);
    EXPECT_TRUE(taps->Enabled());
}

} // namespace
} // namespace qel::test
