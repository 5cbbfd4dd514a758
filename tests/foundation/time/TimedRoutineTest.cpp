/*
 * Tests coroutines that advance one frame at a time. Step resumes a routine until its next
 * NextFrame and returns true once it is done; an awaited child runs inside its parent's steps, and
 * its exception surfaces at the parent's co_await.
 */
#include "foundation/time/TimedRoutine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace qel {
namespace {

TimedRoutine Child(std::string& trace)
{
    trace += "c1 ";
    co_await NextFrame{};
    trace += "c2 ";
}

TimedRoutine Parent(std::string& trace)
{
    trace += "p1 ";
    co_await Child(trace);
    trace += "p2 ";
    co_await NextFrame{};
    trace += "p3 ";
}

TimedRoutine Failing()
{
    co_await NextFrame{};
    throw std::runtime_error("broken");
}

TimedRoutine CatchesChild(std::string& trace)
{
    try {
        co_await Failing();
    } catch (const std::runtime_error& error) {
        trace = error.what();
    }
}

TEST(TimedRoutineTest, AwaitedRoutineRunsInPlaceFrameByFrame)
{
    std::string trace;
    TimedRoutine routine = Parent(trace);
    EXPECT_TRUE(trace.empty()) << "nothing runs before the first step";
    EXPECT_FALSE(routine.Step());
    EXPECT_EQ(trace, "p1 c1 ");
    EXPECT_FALSE(routine.Step());
    // The child's end costs no frame: the second step runs c2 and goes straight on to p2, stopping
    // at the parent's own NextFrame.
    EXPECT_EQ(trace, "p1 c1 c2 p2 ");
    EXPECT_TRUE(routine.Step());
    EXPECT_EQ(trace, "p1 c1 c2 p2 p3 ");
    EXPECT_EQ(routine.Frames(), 2u);
    EXPECT_TRUE(routine.Step()) << "a finished routine stays finished";
}

TEST(TimedRoutineTest, FailureReachesTheAwaiterOrTheStepper)
{
    std::string trace;
    TimedRoutine caught = CatchesChild(trace);
    caught.RunToEnd([] {});
    EXPECT_EQ(trace, "broken");

    TimedRoutine failing = Failing();
    // The first step only reaches NextFrame; the throw follows in the second, which also ends the
    // routine.
    EXPECT_FALSE(failing.Step());
    EXPECT_THROW(failing.Step(), std::runtime_error);
    EXPECT_TRUE(failing.IsDone());
}

} // namespace
} // namespace qel
