/*
 * Covers the tap dispatcher itself: which listener under the pointer it picks, whom it tells about
 * a press, and what happens when listeners or the dispatcher change midway. Probes and global
 * listeners write into one shared log, so the expected lists also fix the order of delivery, with
 * the captured listener ahead of the global ones. TakeEvents empties that log, which lets a test
 * drop the events of its set-up before the step it checks.
 */
#include "ui/support/UiTestSupport.h"

#include "engine/physics/BoxCollider3D.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TapDispatchTest : public ::testing::Test, protected UiFixture {
protected:
    const InputVector3 centre = Screen({0, 0});
};

TEST_F(TapDispatchTest, HighestPriorityWinsAndEqualPrioritiesKeepTheFirstHit)
{
    // Equal priorities: the first hit wins; 2D colliders at one distance come topmost-drawn
    // first, and without renderers the later object is drawn on top.
    Probe& low = AddProbe("Low", {0, 0}, {2, 2}, 1);
    // Same place, size and priority as "Low", so only the order of creation separates them.
    Probe& high = AddProbe("High", {0, 0}, {2, 2}, 1);
    Frame();
    input->position = centre;
    Frame();
    EXPECT_EQ(taps->TopMost(), &high);

    // A 3D hit comes before every 2D hit.
    SceneObject& solid = engine->CreateObject("Solid");
    solid.Add<BoxCollider3D>().SetSize({2, 2, 2});
    Probe& solidProbe = solid.Add<Probe>();
    // Equal to the priority of the 2D probes, so the win comes from the hit order and not from the
    // priority.
    solidProbe.SetTouchPriority(1);
    Frame();
    EXPECT_EQ(taps->TopMost(), &solidProbe);

    // A higher priority wins wherever it lies in the hit list.
    low.SetTouchPriority(2);
    Frame();
    EXPECT_EQ(taps->TopMost(), &low);
    EXPECT_EQ(taps->GetTopmost().second, &low.Owner());
}

TEST_F(TapDispatchTest, IgnoredAndDisabledListenersAreSkippedForTheOneBeneath)
{
    Probe& beneath = AddProbe("Beneath", {0, 0});
    Probe& top = AddProbe("Top", {0, 0}, {2, 2}, 1);
    input->position = centre;
    Frame();
    ASSERT_EQ(taps->TopMost(), &top);

    top.SetIgnoreTouch(true);
    Frame();
    EXPECT_EQ(taps->TopMost(), &beneath);

    top.SetIgnoreTouch(false);
    // Touches are accepted again here, so the disabled state alone must cause the skip.
    top.SetEnabled(false);
    Frame();
    EXPECT_EQ(taps->TopMost(), &beneath);

    // Only the first listener of an object counts: a second one on it is never considered.
    beneath.SetEnabled(false);
    // This one is enabled and would qualify by itself, but the disabled first listener already
    // speaks for the object.
    Probe& second = beneath.Owner().Add<Probe>();
    Frame();
    EXPECT_EQ(taps->TopMost(), nullptr);
    // The object does have a box collider; the search finds nothing because no listener there is
    // eligible.
    EXPECT_EQ(taps->FindWithComponent<BoxCollider2D>(), nullptr);
    (void)second;
}

// A filter that rejects every listener.
struct RejectAll {
    // Returning false is what turns the listener down; a filter lets a listener pass with true.
    bool Reject(ITapListener&) { return false; }
};

TEST_F(TapDispatchTest, RejectingFilterLeavesNothingToCaptureWhileGlobalListenersStillHear)
{
    Probe& button = AddProbe("B", {0, 0});
    AddGlobal("G");
    RejectAll filter;
    taps->AddFilter(TapFilter::Of<&RejectAll::Reject>(filter));
    taps->AddFilter(TapFilter::Of<&RejectAll::Reject>(filter)); // one entry: a single removal frees it

    // One held frame gives Start, Pressed and Click. The six that follow reach 0.25 s, past the
    // long press limit, so that press closes with End. Global listeners get these although nothing
    // was captured.
    Tap(centre, 1);
    for (int i = 0; i < 6; ++i)
        Hold(centre);
    Release();
    EXPECT_EQ(taps->TopMost(), nullptr);
    EXPECT_EQ(taps->CurrentListener(), nullptr);
    EXPECT_THAT(TakeEvents(), ElementsAre("G:Start", "G:Pressed", "G:Click", "G:Start", "G:Pressed", "G:Pressed",
                                          "G:Pressed", "G:Pressed", "G:Pressed", "G:Pressed", "G:End"));
    EXPECT_EQ(button.actions, 0);

    // The filter is built anew here, so it is matched by its object and method. If adding it twice
    // had made two entries, the next tap would still be refused.
    taps->RemoveFilter(TapFilter::Of<&RejectAll::Reject>(filter));
    Tap(centre);
    EXPECT_EQ(button.actions, 1);
}

TEST_F(TapDispatchTest, DisablingCancelsTheCapturedListenerEvenAfterItsPressEnded)
{
    AddProbe("B", {0, 0});
    AddGlobal("G");
    Hold(centre);
    // 60 pixels is past the 50 pixel limit, so the press is a drag when it is cancelled and the
    // event carries "+drag".
    Hold({centre.x + 60, centre.y, 0});
    TakeEvents();

    // The cancel is delivered inside this call, with no frame in between.
    taps->SetEnabled(false);
    EXPECT_THAT(TakeEvents(), ElementsAre("B:Canceled+drag", "G:Canceled+drag"));
    EXPECT_EQ(taps->CurrentListener(), nullptr);
    Release();
    taps->SetEnabled(true);
    EXPECT_THAT(TakeEvents(), IsEmpty()) << "the cancelled press has no release, enabling sends nothing";

    // A finished tap leaves its listener captured, so disabling afterwards still sends Canceled,
    // this time without a drag.
    Tap(centre);
    TakeEvents();
    taps->SetEnabled(false);
    EXPECT_THAT(TakeEvents(), ElementsAre("B:Canceled", "G:Canceled"));
}

TEST_F(TapDispatchTest, CapturedObjectDeactivatedMidPressLosesTheRestOfIt)
{
    Probe& button = AddProbe("B", {0, 0});
    AddGlobal("G");
    Hold(centre);
    TakeEvents();

    // From here the probe gets neither Pressed nor Click, and the capture is dropped. The press
    // itself runs on for the global listener.
    button.Owner().SetActive(false);
    Hold(centre);
    Release();
    EXPECT_THAT(TakeEvents(), ElementsAre("G:Pressed", "G:Click"));
    EXPECT_EQ(button.actions, 0);
    EXPECT_EQ(taps->CurrentListener(), nullptr);
}

TEST_F(TapDispatchTest, GlobalListenerAddedDuringDeliveryHearsFromTheNextDelivery)
{
    AddProbe("B", {0, 0});
    GlobalProbe late("Late", events);
    GlobalProbe& first = AddGlobal("First");
    // Changes the listener list from inside a delivery. "Late" is added during Start, misses that
    // event and hears Pressed later in the same frame. "First" removes itself during Pressed, and
    // "Late" behind it must still be reached.
    first.onEvent = [&](TapHandlerEvent e) {
        if (e == TapHandlerEvent::Start)
            taps->AddGlobalListener(late);
        if (e == TapHandlerEvent::Pressed)
            taps->RemoveGlobalListener(first);
    };
    Hold(centre);
    Hold(centre);
    Release();
    // "Late" is a local of this test while the dispatcher belongs to the fixture, so it has to be
    // taken off the list before it goes out of scope.
    taps->RemoveGlobalListener(late);
    EXPECT_THAT(TakeEvents(), ElementsAre("B:Start", "First:Start", "B:Pressed", "First:Pressed", "Late:Pressed",
                                          "B:Pressed", "Late:Pressed", "B:Click", "Late:Click"));
}

TEST_F(TapDispatchTest, ThrowingListenerIsLoggedWithItsComponentAndThePressGoesOn)
{
    Probe& button = AddProbe("B", {0, 0});
    AddGlobal("G");
    // The probe writes "Click" to the log before it throws and never reaches its base class, so
    // the event shows up but the action does not run.
    button.throwOn = "Click";
    LogCapture log;

    Tap(centre);
    // Idle frames that would show a second "Click" if the failed release were tried again.
    Frame();
    Frame();
    EXPECT_THAT(TakeEvents(), ElementsAre("B:Start", "G:Start", "B:Pressed", "G:Pressed", "B:Pressed", "G:Pressed",
                                          "B:Click", "G:Click"))
        << "one click: the release is not retried in later frames";
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].type, EngineLog::LogType::Exception);
    EXPECT_EQ(log.lines[0].context, "Probe on 'B'");
    EXPECT_THAT(log.lines[0].message, ::testing::HasSubstr("listener failed at Click"));

    // A failure at Start must not lose the capture: Pressed and Click still arrive, and this tap
    // supplies the single action counted below.
    button.throwOn = "Start";
    Tap(centre);
    EXPECT_THAT(TakeEvents(), ElementsAre("B:Start", "G:Start", "B:Pressed", "G:Pressed", "B:Pressed", "G:Pressed",
                                          "B:Click", "G:Click"));
    EXPECT_EQ(button.actions, 1);
}

TEST_F(TapDispatchTest, DestroyedDispatcherClearsCurrentOnlyWhenItIsCurrent)
{
    EXPECT_EQ(TapController::current.Get(), taps);
    // The newer dispatcher becomes the current one as soon as it is added, without a frame.
    TapController& next = engine->CreateObject("NextScene").Add<TapController>();
    EXPECT_EQ(TapController::current.Get(), &next);

    // The object is gone after the next frame, so `taps` must not be used from here on.
    taps->Owner().Destroy();
    Frame();
    EXPECT_EQ(TapController::current.Get(), &next) << "the next scene must keep hearing taps";

    next.Owner().Destroy();
    Frame();
    EXPECT_FALSE(TapController::current);
}

TEST_F(TapDispatchTest, PointerIsTheMouseWhenPresentElseTouchZero)
{
    // The depth of 5 is dropped: the expected position has z = 0. The two touches are ignored
    // while a mouse is present.
    input->position = {10, 20, 5};
    input->touches = {Touch(300, 400), Touch(1, 1)};
    EXPECT_EQ(taps->GetFirstTouchPosition(), glm::vec3(10, 20, 0));

    input->mouse = false;
    EXPECT_EQ(taps->GetFirstTouchPosition(), glm::vec3(300, 400, 0));
    EXPECT_TRUE(taps->IsMouseDown()) << "a finger down is the primary button";

    // With neither mouse nor touches the position falls back to the origin, so it does not tell by
    // itself whether a finger is down.
    input->touches.clear();
    EXPECT_EQ(taps->GetFirstTouchPosition(), glm::vec3(0, 0, 0));
    EXPECT_FALSE(taps->IsMouseDown());
}

TEST_F(TapDispatchTest, TouchPressOnAListenerClicks)
{
    Probe& button = AddProbe("B", {0, 0});
    input->mouse = false;
    input->touches = {Touch(centre.x, centre.y, TouchPhase::Began)};
    Frame();
    input->touches[0].phase = TouchPhase::Stationary;
    Frame();
    // No Ended phase is sent; the vanished touch alone counts as the release and brings the click.
    input->touches.clear();
    Frame();
    EXPECT_THAT(TakeEvents(), ElementsAre("B:Start", "B:Pressed", "B:Pressed", "B:Click"));
    EXPECT_EQ(button.actions, 1);
}

TEST_F(TapDispatchTest, DebugInfoListsTheListenersUnderThePointer)
{
    AddProbe("Under", {0, 0});
    AddProbe("Top", {0, 0}, {2, 2}, 2.5);
    input->position = centre;
    Frame();
    std::vector<std::string> lines;
    const EventToken token = EngineLog::LogMessageReceivedThreaded().Subscribe(
        [&](std::string_view message, std::string_view, EngineLog::LogType) { lines.emplace_back(message); });
    taps->Debug_PrintInfo();
    EngineLog::LogMessageReceivedThreaded().Unsubscribe(token);
    // The topmost listener comes first and is marked with a star, while the other line starts with
    // a space. Priorities are printed in short form, 2.5 and 0.
    EXPECT_THAT(lines, ElementsAre("TapController:", "* Top Probe True False 2.5 False", " Under Probe True False 0 False"));
}

} // namespace
} // namespace qel::test
