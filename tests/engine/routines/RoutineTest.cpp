/*
 * Steps an engine by hand with fixed frame times and checks in which frame a coroutine resumes,
 * measured against scaled time, the frame count, tweens and the destroy pass. A test starts its
 * routine through a host component, calls Step, then compares a trace, a counter or the returned
 * handle. Most routines are lambdas kept in a named local, because the suspended coroutine reads
 * its captures through that lambda object, which has to outlive it.
 */
#include "engine/support/EngineTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qel::test {
namespace {

using ::testing::ElementsAre;

class RoutineTest : public ::testing::Test, protected EngineFixture {
protected:
    std::vector<std::string> trace;
    Component& Host(const char* name = "host") { return engine->CreateObject(name).Add<Recorder>(); }
    double Real() const { return engine->Time().UnscaledTime(); }
};

TEST_F(RoutineTest, WaitsScaledSecondsSoHalfTimeScaleDoublesTheRealTime)
{
    engine->Time().SetTimeScale(0.5f);
    double resumedAt = -1;
    auto routine = [&]() -> Routine {
        // Each Step(0.25) adds only 0.125 scaled seconds, so 1.5 is reached on step 12, when 12 *
        // 0.25 = 3.0 real seconds have passed.
        co_await WaitSeconds{1.5f};
        resumedAt = Real();
    };
    Host().StartRoutine(routine());
    // The limit of 20 steps ends the loop if the routine never resumes; resumedAt then stays -1
    // and the check fails.
    for (int i = 0; i < 20 && resumedAt < 0; ++i)
        engine->Step(0.25f);
    EXPECT_DOUBLE_EQ(resumedAt, 3.0);
    EXPECT_DOUBLE_EQ(engine->Time().Time(), 1.5);
}

TEST_F(RoutineTest, FrameWaitsAndPredicatesResumeInLaterFrames)
{
    bool gate = false;
    auto routine = [&]() -> Routine {
        trace.push_back("start " + std::to_string(engine->Time().FrameCount()));
        co_await NextFrame{};
        trace.push_back("next " + std::to_string(engine->Time().FrameCount()));
        co_await WaitFrames{2};
        trace.push_back("two " + std::to_string(engine->Time().FrameCount()));
        // The predicate is false in frames 4 and 5. The gate opens before the sixth step, so the
        // wait ends in frame 6.
        co_await WaitUntil{[&] { return gate; }};
        trace.push_back("gate " + std::to_string(engine->Time().FrameCount()));
    };
    RoutineHandle handle = Host().StartRoutine(routine());
    EXPECT_THAT(trace, ElementsAre("start 0")); // runs at once up to its first wait
    for (int i = 0; i < 5; ++i)
        engine->Step(0.1f);
    gate = true;
    engine->Step(0.1f);
    EXPECT_THAT(trace, ElementsAre("start 0", "next 1", "two 3", "gate 6"));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, ANestedRoutineRunsInPlaceAndTheEndOfFrameWaitComesAfterTweens)
{
    Component& host = Host();
    host.GetTransform().SetLocalScale({1, 1, 1});
    // The tween lasts exactly one step, so reading scale 3 after WaitFrameEnd proves that tweens
    // were advanced earlier in the same frame.
    engine->GetTweens().ScaleTo(host.GetTransform(), {3, 3, 3}, 0.1f).SetEase(Ease::Linear);
    auto inner = [&]() -> Routine {
        co_await NextFrame{};
        trace.push_back("inner");
    };
    auto outer = [&]() -> Routine {
        // The inner routine's end resumes the outer one without costing a frame, which is why a
        // single Step yields all three entries.
        co_await inner();
        trace.push_back("outer");
        co_await WaitFrameEnd{};
        trace.push_back("frame end, scale " + std::to_string(static_cast<int>(host.GetTransform().LocalScale().x)));
    };
    host.StartRoutine(outer());
    engine->Step(0.1f);
    EXPECT_THAT(trace, ElementsAre("inner", "outer", "frame end, scale 3"));
}

TEST_F(RoutineTest, ARoutineDiesWithItsHostAndStopsWhenTheHostIsDisabled)
{
    int frames = 0;
    auto counting = [&]() -> Routine {
        for (;;) {
            co_await NextFrame{};
            ++frames;
        }
    };
    Component& destroyed = Host("destroyed");
    RoutineHandle first = destroyed.StartRoutine(counting());
    engine->Step(0.1f);
    destroyed.Owner().Destroy();
    engine->Step(0.1f); // still runs in this frame's routine pass, dies in its destroy pass
    EXPECT_EQ(frames, 2);
    EXPECT_FALSE(first.IsRunning());
    engine->Step(0.1f);
    EXPECT_EQ(frames, 2);

    Component& disabled = Host("disabled");
    RoutineHandle second = disabled.StartRoutine(counting());
    // Disabling ends the routine at once, with no Step needed. It had not yet passed its first
    // wait, so frames stays at 2.
    disabled.SetEnabled(false);
    EXPECT_FALSE(second.IsRunning());
    engine->Step(0.1f);
    EXPECT_EQ(frames, 2);

    ObjectLogCapture log; // a disabled host cannot start one
    EXPECT_FALSE(disabled.StartRoutine(counting()).IsRunning());
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(engine->Routines().RunningCount(), 0u);
}

// Starts its routine while it wakes.
class WakeStarter : public Component {
public:
    int frames = 0;

protected:
    // OnWake runs inside Add and before OnEnabled, so StartRoutine has to accept a host that is
    // still waking.
    void OnWake() override { StartRoutine(Count()); }
    Routine Count()
    {
        for (;;) {
            co_await NextFrame{};
            ++frames;
        }
    }
};

TEST_F(RoutineTest, AComponentMayStartARoutineWhileItWakes)
{
    WakeStarter& starter = engine->CreateObject("starter").Add<WakeStarter>();
    engine->Step(0.1f);
    engine->Step(0.1f);
    EXPECT_EQ(starter.frames, 2);
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedWithItsHostAndEnds)
{
    ObjectLogCapture log;
    auto failing = [&]() -> Routine {
        // This wait moves the throw out of StartRoutine and into Step, where the engine has to
        // catch it and drop the routine.
        co_await NextFrame{};
        throw std::runtime_error("routine failed");
    };
    RoutineHandle handle = Host("host").StartRoutine(failing());
    engine->Step(0.1f);
    EXPECT_FALSE(handle.IsRunning());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].context, "Recorder on 'host'");
    EXPECT_THAT(log.lines[0].message, ::testing::HasSubstr("routine failed"));
}

} // namespace
} // namespace qel::test
