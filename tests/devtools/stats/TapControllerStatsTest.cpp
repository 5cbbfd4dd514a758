/*
 * Drives taps, long presses and drags through the UI fixture and checks which events
 * TapControllerStats sends for them. The constructor builds one control, Play, below Panel and
 * Menu, then runs the frames the listener needs to attach. The recorder keeps adding up within a
 * test, so later checks expect growing counts.
 */
#include "devtools/support/TelemetrySupport.h"
#include "ui/support/UiTestSupport.h"

#include "devtools/stats/TapControllerStats.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::SizeIs;

class TapControllerStatsTest : public ::testing::Test, protected UiFixture {
protected:
    TapControllerStatsTest()
    {
        SceneObject& menu = engine->CreateObject("Menu");
        SceneObject& panel = engine->CreateObject("Panel", &menu.GetTransform());
        AddProbe("Play", {0, 0}, {2, 2}, 0, &panel.GetTransform());
        tapStats = &engine->CreateObject("Stats").Add<TapControllerStats>();
        Frame(); // it starts
        Frame(); // and finds the dispatcher
    }
    // Belongs to its scene object; do not use it once that has been destroyed.
    TapControllerStats* tapStats = nullptr;
    RecordingStatLogger stats;
};

TEST_F(TapControllerStatsTest, ClicksAndTapEndsCarryTheControlPath)
{
    ASSERT_TRUE(tapStats->Listening());
    Tap(Screen({0, 0}));
    // The path runs from the root down with a dot after each name; big: is put in front by the
    // recorder.
    EXPECT_THAT(stats.Of("Click"), ElementsAre(ElementsAre("big:Menu.Panel.Play.")));

    Tap(Screen({0, 0}), 8); // a long press
    auto ends = stats.Of("TapEnd");
    // One event, so the short tap before it sent no TapEnd.
    ASSERT_THAT(ends, SizeIs(1));
    EXPECT_EQ(ends[0][0], "False");
    EXPECT_GT(std::stod(ends[0][1]), 0.2);
    EXPECT_EQ(ends[0][2], "big:Menu.Panel.Play.");

    Hold(Screen({0, 0}));
    Hold(Screen({0.7f, 0})); // 70 px: a drag
    Release();
    ends = stats.Of("TapEnd");
    ASSERT_THAT(ends, SizeIs(2));
    EXPECT_EQ(ends[1][0], "True") << "a drag still ends with TapEnd";
    // Still the first click: neither the long press nor the drag added one.
    EXPECT_EQ(stats.Of("Click").size(), 1u);

    Tap(Screen({6, 6}), 8); // nothing under the pointer
    ends = stats.Of("TapEnd");
    ASSERT_THAT(ends, SizeIs(3));
    EXPECT_EQ(ends[2][2], "big:") << "no control: an empty path";
}

TEST_F(TapControllerStatsTest, ListenerWaitsForADispatcherAndLeavesWithItsComponent)
{
    EXPECT_EQ(TapControllerStats::ControlPath(nullptr), "");
    GlobalProbe plain("plain", events);
    EXPECT_EQ(TapControllerStats::ControlPath(&plain), "") << "not a scene component";

    tapStats->Owner().Destroy();
    Frame();
    Tap(Screen({0, 0}));
    EXPECT_TRUE(stats.Of("Click").empty()) << "a destroyed sampler reports nothing";
}

} // namespace
} // namespace qel::test
