/*
 * Drives a PingStatsWindow through a fake connection probe and a replaced echo function, with
 * engine time stepped by hand so that five-second intervals pass at once. A due measurement calls
 * the probe on the test's thread, while the echo runs on a worker and its end comes back only when
 * the dispatcher is updated. The fixture state that the echo writes is therefore either atomic or
 * guarded by the log mutex. PingStatsWindow::Echo is static and outlives a test, so it is set
 * before the window becomes active and cleared at the end.
 */
#include "devtools/stats/IBattleConnectionProbe.h"
#include "devtools/ui/console/PingStatsWindow.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "foundation/async/VantorMainThreadDispatcher.h"
#include "foundation/core/EngineLog.h"
#include "foundation/core/ThreadSafety.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace qel {
namespace {

// Kept apart from the probe because the window takes ownership of that: a test can change the
// answers later and still read the ping count once the window is gone.
struct ProbeState {
    // Empty means there is no battle connection, which is the case that warns.
    std::optional<ServerState> state;
    std::string host;
    int pings = 0;
};

class FakeProbe final : public IBattleConnectionProbe {
public:
    // Holds a reference, so the ProbeState must outlive the window that owns this probe.
    explicit FakeProbe(ProbeState& s) : _s(s) {}
    std::optional<ServerState> State() const override { return _s.state; }
    void StartPing() override { ++_s.pings; }
    std::string Host() const override { return _s.host; }
    std::int64_t LastServerQueueTime() const override { return 0; }
    std::int64_t LastTotalPing() const override { return 0; }

private:
    ProbeState& _s;
};

// The ping window's measurements on the engine's clock (steps of half a second), its echo on a
// worker thread reporting back through the main-thread dispatcher.
class PingStatsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Log messages can arrive from the echo's thread as well as the test's, so the handler
        // takes the mutex.
        _token = EngineLog::LogMessageReceivedThreaded().Subscribe(
            [this](std::string_view m, std::string_view, EngineLog::LogType t) {
                MutexLock lock(_logMutex);
                log.push_back((t == EngineLog::LogType::Warning ? "W " : t == EngineLog::LogType::Exception ? "E " : "L ") +
                              std::string(m));
            });
        PingStatsWindow::Echo = [this](const std::string& host) {
            ++echoesStarted;
            // Counts in its destructor so that an echo that throws is counted as done too;
            // otherwise TearDown would wait out its whole bound after a failing echo.
            struct Done {
                std::atomic<int>& n;
                ~Done() { ++n; }
            } done{echoesDone};
            {
                MutexLock lock(_logMutex);
                echoes.push_back(host);
                echoThreads.push_back(std::this_thread::get_id());
            }
            while (holdEcho)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (echoFails)
                throw std::invalid_argument("not an IPv4 address: '" + host + "'");
        };
        host = &engine.CreateObject("DebugTools");
        // Inactive while the window is added and given its probe, so that it becomes active with
        // the probe already in place.
        host->SetActive(false);
        window = &host->Add<PingStatsWindow>();
        window->SetProbe(std::make_unique<FakeProbe>(probe));
        host->SetActive(true);
    }
    void TearDown() override
    {
        // Every echo has returned and posted its end before the dispatcher goes.
        for (int i = 0; i < 400 && echoesDone < echoesStarted; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // The done count rises inside Echo, before the worker has posted the result; this pause
        // covers that gap, and the update then runs what was posted.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        dispatcher.Update();
        // The stored function captures this fixture, so it must not stay behind in the static.
        PingStatsWindow::Echo = {};
        EngineLog::LogMessageReceivedThreaded().Unsubscribe(_token);
    }
    void Seconds(float s)
    {
        // Seconds(5.0f) makes 10 steps and Seconds(4.5f) makes 9; 0.5 is exact in binary, so the
        // sum doesn't drift.
        for (float t = 0; t < s; t += 0.5f) {
            dispatcher.Update();
            engine.Step(0.5f);
        }
    }
    // Until the echo in flight has reported back (bounded).
    void WaitForEcho()
    {
        // Updates only the dispatcher: the engine clock stands still, so waiting can't trigger
        // another measurement. The window may be null once a test has closed it.
        for (int i = 0; i < 400 && window && window->EchoInFlight(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            dispatcher.Update();
        }
    }
    std::vector<std::string> Log()
    {
        // Returns a copy so that callers can go through it without holding the mutex.
        MutexLock lock(_logMutex);
        return log;
    }
    int Count(const std::string& line)
    {
        int n = 0;
        for (const std::string& l : Log())
            n += l == line;
        return n;
    }

    // Declared before the engine and so destroyed after it, the same order as in the exit test
    // below.
    VantorMainThreadDispatcher dispatcher;
    Engine engine;
    ProbeState probe;
    SceneObject* host = nullptr;
    // Not owned here; a test that destroys the window must replace or null this before WaitForEcho
    // uses it.
    PingStatsWindow* window = nullptr;
    std::atomic<bool> echoFails{false};
    std::atomic<bool> holdEcho{false}; // an echo waits while set
    std::atomic<int> echoesStarted{0}, echoesDone{0};
    Mutex _logMutex;
    std::vector<std::string> log QEL_GUARDED_BY(_logMutex);
    std::vector<std::string> echoes QEL_GUARDED_BY(_logMutex);
    std::vector<std::thread::id> echoThreads QEL_GUARDED_BY(_logMutex);
    EventToken _token = 0;
};

TEST_F(PingStatsWindowTest, WithoutABattleConnectionEveryFiveSecondsWarns)
{
    // Nine steps reach 4.5 s with no warning; the tenth reaches 5 s and gives the first, and ten
    // more give the second.
    Seconds(4.5f);
    EXPECT_EQ(Count("W PingStatsWindow: no TcpClient"), 0);
    Seconds(0.5f);
    EXPECT_EQ(Count("W PingStatsWindow: no TcpClient"), 1);
    Seconds(5.0f);
    EXPECT_EQ(Count("W PingStatsWindow: no TcpClient"), 2);
    EXPECT_EQ(probe.pings, 0);
}

TEST_F(PingStatsWindowTest, WithOneItsHostIsEchoedOffTheMainThreadEveryFiveSeconds)
{
    probe.state = ServerState::Connected;
    probe.host = "127.0.0.1";
    Seconds(5.0f);
    EXPECT_EQ(probe.pings, 1);
    // The echo must have reported back before the next interval, so that the second measurement
    // starts with none in flight.
    WaitForEcho();
    EXPECT_FALSE(window->EchoInFlight());
    probe.host = "localhost"; // a host name is echoed at its IPv4 address
    Seconds(5.0f);
    EXPECT_EQ(probe.pings, 2);
    WaitForEcho();
    {
        MutexLock lock(_logMutex);
        ASSERT_EQ(echoes, (std::vector<std::string>{"127.0.0.1", "127.0.0.1"}));
        for (const std::thread::id id : echoThreads)
            EXPECT_NE(id, std::this_thread::get_id());
    }
    EXPECT_TRUE(window->Measuring());
    EXPECT_EQ(Count("W PingStatsWindow: no TcpClient"), 0);
}

// Two ways to fail: an empty host is reported without Echo having to throw, and an exception from
// Echo is logged with its own text. Either one stops the measurements for good.
TEST_F(PingStatsWindowTest, AFailedEchoIsLoggedAndEndsTheMeasurements)
{
    struct Case {
        std::string host;
        bool echoThrows;
        std::string logged;
    };
    // The window from SetUp goes first, so that only the case's own window uses the probe and
    // logs.
    window->Destroy();
    engine.Step(0.5f);
    for (const Case& c : {Case{"", false, "the battle connection has no server address"},
                          Case{"127.0.0.1", true, "not an IPv4 address: '127.0.0.1'"}}) {
        SCOPED_TRACE(c.host);
        host->SetActive(false);
        window = &host->Add<PingStatsWindow>(); // a fresh window: the last one ended its measurements
        window->SetProbe(std::make_unique<FakeProbe>(probe));
        host->SetActive(true);
        // The window's probe refers to this object, so the new values reach it even after
        // activation; the ping count starts again at 0 for each case.
        probe = {ServerState::Connected, c.host, 0};
        echoFails = c.echoThrows;
        Seconds(5.0f);
        WaitForEcho();
        EXPECT_FALSE(window->Measuring());
        EXPECT_EQ(Count("E PingStatsWindow: the echo failed: " + c.logged), 1);
        // Two more intervals pass; a window still measuring would bring the count to 3.
        Seconds(10.0f);
        EXPECT_EQ(probe.pings, 1);
        // Goes through a copy, because destroying windows may change the live list during the
        // loop.
        for (PingStatsWindow* w : std::vector<PingStatsWindow*>(PingStatsWindow::Live()))
            w->Destroy();
        engine.Step(0.5f);
    }
}

TEST_F(PingStatsWindowTest, AWindowClosedWhileItsEchoRunsIsLeftAlone)
{
    probe.state = ServerState::Connected;
    probe.host = "127.0.0.1";
    holdEcho = true;
    Seconds(5.0f);
    ASSERT_EQ(probe.pings, 1);
    // The ping is counted on the test's thread, but the worker may pick up the echo later, so its
    // start is awaited before the window is closed.
    for (int i = 0; i < 400 && echoesStarted == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(echoesStarted, 1);
    window->Destroy();
    engine.Step(0.5f);
    window = nullptr;
    holdEcho = false;
    for (int i = 0; i < 400 && echoesDone == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Gives the late result about 100 ms to arrive and be run; it must find its window gone and
    // touch nothing.
    for (int i = 0; i < 20; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        dispatcher.Update();
    }
    EXPECT_EQ(host->Get<PingStatsWindow>(), nullptr);
}

// The client ends (its engine, then its dispatcher) while an echo still runs on the pool, which
// lives on: the echo's end is posted nowhere rather than to the dispatcher that is gone.
TEST(PingStatsWindowExit, AnEchoThatOutlivesTheClientPostsNowhere)
{
    // These and the probe are declared outside the inner block because the echo still uses the
    // flags after the client has ended.
    std::atomic<bool> hold{true};
    std::atomic<int> started{0}, done{0};
    PingStatsWindow::Echo = [&](const std::string&) {
        ++started;
        while (hold)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ++done;
    };
    ProbeState probe;
    probe.state = ServerState::Connected;
    probe.host = "127.0.0.1";
    {
        auto dispatcher = std::make_unique<VantorMainThreadDispatcher>();
        ASSERT_EQ(&VantorMainThreadDispatcher::Instance(), dispatcher.get());
        // Built after the dispatcher, so the end of the block destroys the engine first.
        Engine engine;
        SceneObject& host = engine.CreateObject("DebugTools");
        host.SetActive(false);
        host.Add<PingStatsWindow>().SetProbe(std::make_unique<FakeProbe>(probe));
        host.SetActive(true);
        // Up to 6 s of engine time: enough for the first interval at 5 s, too little for a second
        // one at 10 s.
        for (int i = 0; i < 12 && started == 0; ++i) {
            dispatcher->Update();
            engine.Step(0.5f);
        }
        for (int i = 0; i < 400 && started == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_EQ(started, 1);
    }
    // Released only now, with engine and dispatcher both gone, so the echo is certain to end after
    // them.
    hold = false;
    for (int i = 0; i < 400 && done == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the post-back after the echo
    PingStatsWindow::Echo = {};
    EXPECT_EQ(done, 1);
    // Asking for the instance throws once the dispatcher is destroyed, so there was none for the
    // echo's end to reach.
    EXPECT_THROW(VantorMainThreadDispatcher::Instance(), std::runtime_error);
}

} // namespace
} // namespace qel
