/*
 * Tests the parts that bring timed work into the host's frames: a clock service that hands due
 * calls to the main thread dispatcher, a queue of actions driven by frame time, and the loop that
 * runs the frames. In most of the clock tests a pass only queues the callback, and the following
 * dispatcher update runs it on the thread that calls it. The loop tests let Run drive those
 * updates until a callback or another thread calls Stop.
 */
#include "foundation/core/EngineLog.h"
#include "foundation/time/FakeClock.h"
#include "foundation/async/HeadlessHostLoop.h"
#include "foundation/core/Log.h"
#include "foundation/time/MainThreadClockService.h"
#include "foundation/time/SimpleTimerActionsQueue.h"
#include "foundation/async/VantorExceptionDispatcher.h"
#include "foundation/async/VantorMainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace qel {
namespace {

TEST(MainThreadClockServiceTest, DueCallRunsInTheNextFrameNotOnTheTimerThread)
{
    VantorMainThreadDispatcher dispatcher;
    FakeClock clock;
    MainThreadClockService service(clock, ClockService::Threading::Manual);
    std::vector<std::int64_t> times;
    std::thread::id ranOn;
    service.RegisterCallDelta([&](std::int64_t time, const std::any&) {
        times.push_back(time);
        ranOn = std::this_thread::get_id();
    }, {}, 1);
    // The -1 marks this callback's run in `times`, next to the real time pushed by the first one.
    const auto cancelledLate = service.RegisterCallDelta([&](std::int64_t, const std::any&) { times.push_back(-1); }, {}, 1);
    clock.AdvanceSeconds(1);
    const std::int64_t firedAt = clock.GetTime();
    // In Manual mode a pass runs on whichever thread calls it, so this thread plays the timer
    // thread. Joining it first makes the check of `times` below free of races.
    std::thread timerThread([&] { service.RunPass(); });
    timerThread.join();
    EXPECT_TRUE(times.empty());
    service.Cancel(cancelledLate); // already handed to the dispatcher: still runs
    // Moves the clock between the pass and the frame: the callback must still be given firedAt,
    // the time of the pass, and not a time five seconds later.
    clock.AdvanceSeconds(5);
    dispatcher.Update();
    EXPECT_EQ(times, (std::vector<std::int64_t>{firedAt, -1}));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(MainThreadClockServiceTest, FailingCallbackFailsInsideTheFrame)
{
    VantorMainThreadDispatcher dispatcher;
    FakeClock clock;
    MainThreadClockService service(clock, ClockService::Threading::Manual);
    service.RegisterCallDelta([](std::int64_t, const std::any&) { throw std::runtime_error("late"); }, {}, 0);
    // The pass only hands the call over, so it neither throws nor catches the failure; the
    // exception comes out of the frame that runs the callback.
    service.RunPass();
    EXPECT_THROW(dispatcher.Update(), std::runtime_error);
}

TEST(MainThreadClockServiceTest, WithoutADispatcherTheCallIsDroppedAndLogged)
{
    std::vector<std::string> fatal;
    Log::SetLogMethod([&](std::string_view message, Log::Severity severity) {
        if (severity == Log::Severity::Fatal) {
            fatal.emplace_back(message);
        }
    });
    FakeClock clock;
    MainThreadClockService service(clock, ClockService::Threading::Manual);
    service.RegisterCallDelta([](std::int64_t, const std::any&) {}, {}, 0);
    // No dispatcher exists in this test, so handing the call over fails, and that is logged with
    // the same prefix as a callback that throws.
    service.RunPass();
    // Removed before the ASSERT, which returns early on failure and would leave the sink with a
    // reference to a dead `fatal`.
    Log::SetLogMethod({});
    ASSERT_EQ(fatal.size(), 1u);
    EXPECT_EQ(fatal[0].rfind("ClockServer: PerformCall exception ", 0), 0u);
}

TEST(SimpleTimerActionsQueueTest, ActionRunsOnceWhenItsFrameTimeHasPassed)
{
    float frameTime = 10.0f;
    SimpleTimerActionsQueue queue([&] { return frameTime; });
    EXPECT_FALSE(queue.Update());
    int runs = 0;
    queue.Register(0.8f, [&] { ++runs; });
    // The action is due at 10.0 + 0.8 = 10.8, so the last of these frames is still 0.01 short.
    for (float t : {10.0f, 10.5f, 10.79f}) {
        frameTime = t;
        EXPECT_TRUE(queue.Update());
        EXPECT_EQ(runs, 0) << t;
    }
    frameTime = 10.8f;
    // Update reports whether it had work when it started: still true in the frame that runs the
    // last action, false from the next one on.
    EXPECT_TRUE(queue.Update());
    EXPECT_EQ(runs, 1);
    frameTime = 11.0f;
    EXPECT_FALSE(queue.Update());
    EXPECT_EQ(runs, 1);
}

TEST(SimpleTimerActionsQueueTest, FailingActionRunsAgainAndEarlierOnesAreNotRepeated)
{
    float frameTime = 0.0f;
    SimpleTimerActionsQueue queue([&] { return frameTime; });
    std::vector<std::string> ran;
    bool fail = true;
    queue.Register(0.0f, [&] { ran.push_back("first"); });
    queue.Register(0.0f, [&] {
        ran.push_back("flaky");
        if (fail) {
            throw std::runtime_error("once");
        }
    });
    queue.Register(5.0f, [&] { ran.push_back("later"); });
    // "first" is finished and gone when "flaky" throws, while "flaky" keeps its place. The next
    // update therefore starts with "flaky", and "first" shows up only once in `ran`.
    EXPECT_THROW(queue.Update(), std::runtime_error);
    fail = false;
    EXPECT_TRUE(queue.Update());
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "flaky", "flaky"}));
    frameTime = 5.0f;
    EXPECT_TRUE(queue.Update());
    EXPECT_FALSE(queue.Update());
    EXPECT_EQ(ran.back(), "later");
}

TEST(HeadlessHostLoopTest, RunsFramesUntilStoppedAndReportsFrameFailures)
{
    VantorMainThreadDispatcher dispatcher;
    HeadlessHostLoop loop(dispatcher, 1000.0);
    std::vector<std::string> exceptions;
    VantorExceptionDispatcher::OnException().Subscribe(
        [&](std::string_view condition, std::string_view) { exceptions.emplace_back(condition); });
    int frames = 0;
    dispatcher.Invoke([] { throw std::runtime_error("frame failure"); });
    dispatcher.CallOnUpdate([&] {
        // The first frame ends at the thrown exception before it gets here, so frames 2 to 6 bring
        // the counter to 5 and the loop stops at six frames.
        if (++frames == 5) {
            loop.Stop();
        }
    });
    loop.Run();
    VantorExceptionDispatcher::Shutdown();
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(loop.FrameCount(), 6u) << "the failing frame skipped its callbacks";
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_NE(exceptions[0].find("frame failure"), std::string::npos);
}

TEST(HeadlessHostLoopTest, StopFromAnotherThreadEndsTheLoop)
{
    VantorMainThreadDispatcher dispatcher;
    HeadlessHostLoop loop(dispatcher, 50.0);
    std::thread stopper;
    // Starting the thread from inside a frame makes sure that Stop comes while Run is under way.
    // How many more frames pass depends on scheduling, hence the check for at least one.
    dispatcher.Invoke([&] { stopper = std::thread([&] { loop.Stop(); }); });
    loop.Run();
    stopper.join();
    EXPECT_GE(loop.FrameCount(), 1u);
    EXPECT_THROW(HeadlessHostLoop(dispatcher, 0.0), std::invalid_argument);
}

TEST(HeadlessHostLoopTest, TimerThreadCallbackAndTaskContinuationRunInsideTheHostFrames)
{
    VantorMainThreadDispatcher dispatcher;
    HeadlessHostLoop loop(dispatcher, 500.0);
    FakeClock clock;
    MainThreadClockService timers(clock);
    const std::thread::id hostThread = std::this_thread::get_id();
    std::vector<std::string> steps;
    std::uint64_t frameOfTimer = 0;
    // Both writers of `steps`, this callback and the first frame's action, run on the host thread,
    // so it needs no lock.
    timers.RegisterCallDelta([&](std::int64_t, const std::any& data) {
        EXPECT_EQ(std::this_thread::get_id(), hostThread);
        frameOfTimer = loop.FrameCount();
        steps.push_back(std::any_cast<std::string>(data));
        loop.Stop();
    }, std::string("turn timer"), 15);
    // The host's first frame moves the fake time on from another thread.
    std::thread mover;
    dispatcher.Invoke([&] {
        steps.push_back("first frame");
        mover = std::thread([&] { clock.AdvanceSeconds(15); });
    });
    loop.Run();
    mover.join();
    EXPECT_EQ(steps, (std::vector<std::string>{"first frame", "turn timer"}));
    // The clock moves only once the first frame has started the mover, so the callback can run in
    // the second frame at the earliest.
    EXPECT_GE(frameOfTimer, 2u);
}

TEST(HeadlessHostLoopTest, EngineLogIsPrintedToStandardOutput)
{
    const auto token = HeadlessHostLoop::PrintEngineLogToStdout();
    ::testing::internal::CaptureStdout();
    EngineLog::Log("hello host");
    EngineLog::LogException("oops", "at frame");
    const std::string out = ::testing::internal::GetCapturedStdout();
    // Ends the printing here, so that later tests do not write their engine log to standard
    // output.
    EngineLog::LogMessageReceivedThreaded().Unsubscribe(token);
    EXPECT_EQ(out, "hello host\noops\nat frame\n");
}

} // namespace
} // namespace qel
