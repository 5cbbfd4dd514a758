/*
 * Checks how coroutine tasks start, suspend, resume and fail when bound to an executor. Most tests
 * spawn a task on the dispatcher's main-thread executor and then call Update by hand, so the test
 * thread plays the main thread and decides when a frame happens. Worker threads or starters finish
 * a Completion, and the continuation must come back through the executor instead of running where
 * the result was set. Failures travel as exceptions to the awaiter, then to the spawn handler, or
 * to the engine log when there is no handler.
 */
#include "foundation/async/AsyncOperation.h"
#include "foundation/core/EngineLog.h"
#include "foundation/core/GameException.h"
#include "foundation/async/Task.h"
#include "foundation/async/VantorMainThreadDispatcher.h"
#include "foundation/async/VantorUtils.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace qel {
namespace {

// Runs dispatcher frames on this thread until `done` or a frame limit (no sleeping: the
// worker side is signalled through the completion itself).
template <class Pred>
bool PumpUntil(VantorMainThreadDispatcher& dispatcher, Pred done, int maxFrames = 2000)
{
    // The predicate is evaluated before each frame and once more for the return value, so it must
    // have no side effects. A condition that already holds runs no frame.
    for (int i = 0; i < maxFrames && !done(); ++i) {
        dispatcher.Update();
        std::this_thread::yield();
    }
    return done();
}

class TaskTest : public ::testing::Test {
protected:
    VantorMainThreadDispatcher dispatcher;
    // The fixture is constructed on the thread that runs the test body, which is also the one
    // calling Update.
    const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(TaskTest, ContinuationAfterWorkerCompletionResumesInsideTheMainThreadFrame)
{
    std::vector<std::string> steps;
    std::optional<std::thread> worker;
    // A coroutine lambda keeps its captures in the closure, not in the coroutine frame. The
    // closure therefore has to be a named local that outlives the task.
    auto task = [&]() -> Task<int> {
        steps.push_back("start");
        const int value = co_await FromCallback<int>([&](Completion<int> completion) {
            // The thread is stored outside the starter so that it can be joined later. The
            // completion is copied into it because the starter may return before the worker runs.
            worker.emplace([completion] { completion.SetResult(41); });
        });
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        steps.push_back("resumed");
        co_return value + 1;
    };
    std::optional<int> result;
    Spawn(Executor(MainThreadExecutor(dispatcher)), task(), [&](std::exception_ptr failure, int value) {
        EXPECT_FALSE(failure);
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        result = value;
    });
    EXPECT_TRUE(steps.empty()) << "a spawned task starts in a frame";
    dispatcher.Update();
    EXPECT_EQ(steps, std::vector<std::string>{"start"});
    // After the join the result has certainly been set, so the unchanged step count proves that
    // the worker did not run the continuation itself.
    worker->join();
    EXPECT_EQ(steps.size(), 1u) << "the continuation waits for the next frame";
    dispatcher.Update();
    EXPECT_EQ(steps, (std::vector<std::string>{"start", "resumed"}));
    // The handler may need further frames after the coroutine has returned, so this pumps instead
    // of counting on a single Update.
    ASSERT_TRUE(PumpUntil(dispatcher, [&] { return result.has_value(); }));
    EXPECT_EQ(*result, 42);
}

TEST_F(TaskTest, GameErrorTravelsAsGameExceptionToTheAwaiterAndTheSpawner)
{
    auto failing = []() -> Task<int> {
        ThrowIfError(GameError("ERR::Test"));
        // Never reached, but the co_return makes the lambda a coroutine, so the throw happens
        // inside the task and not at the call.
        co_return 1;
    };
    std::string caughtByAwaiter;
    auto awaiting = [&]() -> Task<void> {
        try {
            co_await failing();
        } catch (const GameException& e) {
            caughtByAwaiter = e.Error().Code();
        }
        // This error is set while the starter is still running, and nothing in the coroutine
        // catches it, so it ends the task and reaches the spawner.
        co_await FromCallback<void>([](Completion<void> completion) { completion.SetError(GameError("ERR::Second")); });
    };
    std::string caughtBySpawner;
    Spawn(Executor(MainThreadExecutor(dispatcher)), awaiting(), [&](std::exception_ptr failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const GameException& e) {
            caughtBySpawner = e.Error().Code();
        }
    });
    ASSERT_TRUE(PumpUntil(dispatcher, [&] { return !caughtBySpawner.empty(); }));
    EXPECT_EQ(caughtByAwaiter, "ERR::Test");
    EXPECT_EQ(caughtBySpawner, "ERR::Second");
    // A default error means no error, so this call must not throw.
    ThrowIfError(GameError());
}

TEST_F(TaskTest, StarterThatThrowsFailsTheTaskOnce)
{
    int handlerCalls = 0;
    std::string message;
    auto task = []() -> Task<int> {
        // The exception leaves the starter before any result is set and must surface at the
        // co_await as the original type with its message.
        auto start = [](Completion<int>) { throw std::runtime_error("cannot start"); };
        const int value = co_await FromCallback<int>(start);
        co_return value;
    };
    Spawn(Executor(MainThreadExecutor(dispatcher)), task(), [&](std::exception_ptr failure, int) {
        ++handlerCalls;
        try {
            std::rethrow_exception(failure);
        } catch (const std::runtime_error& e) {
            message = e.what();
        }
    });
    ASSERT_TRUE(PumpUntil(dispatcher, [&] { return handlerCalls > 0; }));
    // Extra frames give a wrongly repeated delivery the chance to show up before the count is
    // checked.
    for (int i = 0; i < 5; ++i) {
        dispatcher.Update();
    }
    EXPECT_EQ(handlerCalls, 1);
    EXPECT_EQ(message, "cannot start");
}

TEST_F(TaskTest, AbandonedCompletionFailsTheTaskInsteadOfHanging)
{
    std::string code;
    // The starter drops its completion without setting anything. The task must then fail with its
    // own error code, since no one is left who could resume it.
    auto task = []() -> Task<int> { co_return co_await FromCallback<int>([](Completion<int>) {}); };
    Spawn(Executor(MainThreadExecutor(dispatcher)), task(), [&](std::exception_ptr failure, int) {
        try {
            std::rethrow_exception(failure);
        } catch (const GameException& e) {
            code = e.Error().Code();
        }
    });
    ASSERT_TRUE(PumpUntil(dispatcher, [&] { return !code.empty(); }));
    EXPECT_EQ(code, "TaskAbandoned");
}

TEST_F(TaskTest, UnhandledFailureReachesTheEngineLogAsAnException)
{
    std::vector<std::string> exceptions;
    const auto token = EngineLog::LogMessageReceivedThreaded().Subscribe(
        [&](std::string_view condition, std::string_view, EngineLog::LogType type) {
            if (type == EngineLog::LogType::Exception) {
                exceptions.emplace_back(condition);
            }
        });
    auto task = []() -> Task<void> {
        throw std::runtime_error("lost failure");
        // Keeps the lambda a coroutine; without it the body would throw directly at the call to
        // task().
        co_return;
    };
    Spawn(Executor(MainThreadExecutor(dispatcher)), task());
    PumpUntil(dispatcher, [&] { return !exceptions.empty(); });
    // The subscriber writes to a local vector, so it is removed before the assertion below, which
    // may leave the test early.
    EngineLog::LogMessageReceivedThreaded().Unsubscribe(token);
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_NE(exceptions[0].find("lost failure"), std::string::npos);
}

TEST_F(TaskTest, AsioOperationsResumeOnTheMainThreadToo)
{
    boost::asio::io_context io;
    // Without the guard, run() could return for lack of work before the coroutine has started its
    // timer.
    auto work = boost::asio::make_work_guard(io);
    std::thread ioThread([&] { io.run(); });
    bool resumedOnMain = false;
    bool done = false;
    auto task = [&]() -> Task<void> {
        boost::asio::steady_timer timer(io, std::chrono::milliseconds(0));
        // The timer fires on the io thread, but the awaitable resumes on the executor the
        // coroutine was spawned with.
        co_await timer.async_wait(boost::asio::use_awaitable);
        resumedOnMain = std::this_thread::get_id() == mainThread;
        done = true;
    };
    Spawn(Executor(MainThreadExecutor(dispatcher)), task());
    // Frames do not sleep, so a far higher limit leaves the io thread time to deliver the timer.
    const bool finished = PumpUntil(dispatcher, [&] { return done; }, 1'000'000);
    // Releasing the guard lets run() return, so it must precede the join. Both come before the
    // assertion, because leaving with a joinable thread would terminate the process.
    work.reset();
    ioThread.join();
    ASSERT_TRUE(finished);
    EXPECT_TRUE(resumedOnMain);
}

TEST_F(TaskTest, PoolTasksResumeOnPoolThreads)
{
    std::mutex mutex;
    std::condition_variable cv;
    // Empty means the task has not reported yet, which differs from a report of false.
    std::optional<bool> onPool;
    auto task = [&]() -> Task<void> {
        co_await FromCallback<void>([](Completion<void> completion) {
            // This thread is not part of the pool, so a continuation run directly on it would
            // report false.
            std::thread([completion] { completion.SetResult(); }).detach();
        });
        const bool pool = SharedThreadPool().get_executor().running_in_this_thread();
        std::lock_guard lock(mutex);
        onPool = pool;
        // Notifying under the lock keeps the waiting test from returning and destroying the
        // condition variable during this call.
        cv.notify_all();
    };
    Spawn(Executor(SharedThreadPool().get_executor()), task());
    std::unique_lock lock(mutex);
    // The predicate covers a task that finished before the wait began, and the time limit turns a
    // lost continuation into a failure.
    ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(10), [&] { return onPool.has_value(); }));
    EXPECT_TRUE(*onPool);
}

TEST_F(TaskTest, AsTaskCompletesAtOnceForAFinishedOperationAndLaterForARunningOne)
{
    auto finished = std::make_shared<AsyncOperation>();
    finished->Complete();
    auto running = std::make_shared<AsyncOperation>();
    std::vector<std::string> steps;
    auto task = [&]() -> Task<void> {
        const bool first = co_await VantorUtils::AsTask(finished);
        steps.push_back(first ? "finished" : "?");
        const bool none = co_await VantorUtils::AsTask(nullptr);
        steps.push_back(none ? "none" : "?");
        const bool later = co_await VantorUtils::AsTask(running);
        steps.push_back(later ? "running" : "?");
    };
    Spawn(Executor(MainThreadExecutor(dispatcher)), task());
    // One frame starts the task and passes both the finished and the null operation; it suspends
    // at the running one.
    dispatcher.Update();
    EXPECT_EQ(steps, (std::vector<std::string>{"finished", "none"})) << "no frame is spent on a finished operation";
    dispatcher.Update();
    EXPECT_EQ(steps.size(), 2u);
    // Completing on another thread and joining it makes the operation finished before the next
    // frame, which alone may add the last step.
    std::thread engine([&] { running->Complete(); });
    engine.join();
    dispatcher.Update();
    EXPECT_EQ(steps, (std::vector<std::string>{"finished", "none", "running"}));
}

} // namespace
} // namespace qel
