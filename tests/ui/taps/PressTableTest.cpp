/*
 * Runs a table of scripted presses through the dispatcher and compares the events with the
 * expected ones. Every case is played on a fresh fixture with one captured listener and one global
 * listener, which must hear the same sequence. The cases sit on and around the limits for a long
 * press (0.2 s) and a drag (50 pixels).
 */
#include "ui/support/UiTestSupport.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

// One frame of a scripted press: its length, whether the button is held, and the pointer's
// offset in pixels from the press point.
struct PressFrame {
    float dt;
    bool held;
    glm::vec2 offset{0, 0};
};

struct PressCase {
    const char* name;
    glm::vec2 boxSize; // world units, centred on the press point
    std::vector<PressFrame> frames;
    std::vector<std::string> events; // of the captured listener "B"
    // Counted apart from the events because a long press ended over its listener runs the action
    // without a "Click" event.
    int clickActions;
};

std::ostream& operator<<(std::ostream& out, const PressCase& c)
{
    return out << c.name;
}

constexpr float F = 0.05f;
const glm::vec2 Big{2, 2};

const PressCase Cases[] = {
    {"ShortPressClicksWithoutEnd", Big,
     {{F, true}, {F, true}, {F, true}, {F, true}, {F, false}},
     {"Start", "Pressed", "Pressed", "Pressed", "Pressed", "Click"}, 1},
    {"LongPressEndsAndClicksWhileTopmost", Big,
     {{F, true}, {F, true}, {F, true}, {F, true}, {F, true}, {F, true}, {F, true}, {F, false}},
     {"Start", "Pressed", "Pressed", "Pressed", "Pressed", "Pressed", "Pressed", "Pressed", "End"}, 1},
    {"LongPressSlidOffEndsWithoutClick", {0.8f, 0.8f},
     {{F, true}, {F, true, {45, 0}}, {F, true, {45, 0}}, {F, true, {45, 0}}, {F, true, {45, 0}},
      {F, true, {45, 0}}, {F, true, {45, 0}}, {F, false, {45, 0}}},
     {"Start", "Pressed", "Pressed", "Pressed", "Pressed", "Pressed", "Pressed", "Pressed", "End"}, 0},
    {"FiftyOnePixelsInTheThirdFrameDrags", Big,
     {{F, true}, {F, true}, {F, true, {51, 0}}, {F, true, {51, 0}}, {F, false, {51, 0}}},
     {"Start", "Pressed", "Pressed", "DragStart+drag", "Pressed+drag", "End+drag"}, 0},
    {"ExactlyFiftyPixelsIsNoDrag", Big,
     {{F, true}, {F, true, {30, 40}}, {F, false, {30, 40}}},
     {"Start", "Pressed", "Pressed", "Click"}, 1},
    {"ExactlyPointTwoSecondsIsNoLongPress", Big,
     {{0.1f, true}, {0.1f, true}, {0.1f, true}, {0.1f, false}},
     {"Start", "Pressed", "Pressed", "Pressed", "Click"}, 1},
    {"LongPressIsDecidedOnlyInHeldFrames", Big,
     {{0.09f, true}, {0.09f, true}, {0.09f, true}, {0.07f, false}},
     {"Start", "Pressed", "Pressed", "Pressed", "Click"}, 1},
    {"DragIsDecidedOnlyInHeldFrames", Big,
     {{F, true}, {F, true}, {F, false, {80, 0}}},
     {"Start", "Pressed", "Pressed", "Click"}, 1},
};

class PressTableTest : public ::testing::TestWithParam<PressCase>, protected UiFixture {};

TEST_P(PressTableTest, CapturedAndGlobalListenersHearThePress)
{
    const PressCase& c = GetParam();
    Probe& b = AddProbe("B", {0, 0}, c.boxSize);
    AddGlobal("G");
    // An idle frame before the press; it adds no events to the expected lists.
    Frame();

    const InputVector3 start = Screen({0, 0});
    for (const PressFrame& f : c.frames) {
        input->position = {start.x + f.offset.x, start.y + f.offset.y, 0};
        input->held = f.held;
        Frame(f.dt);
    }

    std::vector<std::string> captured, heardGlobally;
    // Both listeners have one-letter names, so dropping two characters turns "B:Start" into
    // "Start" and the lists can be compared directly.
    for (const std::string& e : TakeEvents())
        (e.starts_with("B:") ? captured : heardGlobally).push_back(e.substr(2));
    EXPECT_EQ(captured, c.events);
    EXPECT_EQ(heardGlobally, c.events);
    EXPECT_EQ(b.actions, c.clickActions);
    EXPECT_EQ(taps->CurrentListener(), &b) << "the capture stays after the release";
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Presses, PressTableTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace qel::test
