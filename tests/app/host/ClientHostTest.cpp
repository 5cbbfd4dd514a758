/*
 * Runs a ClientHost on SDL's dummy video and audio drivers with a fake clock, and checks its frame
 * order, services, error handling, pause and teardown. The fixture builds the host with one
 * camera, and the tests move it on by calling Frame themselves. Scene probes, event handlers and
 * dispatcher actions write to one shared trace, so the order of its entries is the order of the
 * work. Socket handlers and timers run on their own schedule beside the frames, so those tests
 * poll for a bounded time instead of expecting a result at once.
 */
#include "app/host/ClientHost.h"

#include "app/host/ButtonPressCounter.h"
#include "engine/prefabs/Prefab.h"
#include "ui/controls/Button.h"

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "foundation/async/VantorMainThreadDispatcher.h"
#include "foundation/core/EngineLog.h"
#include "foundation/core/GameContext.h"
#include "foundation/core/IGameInput.h"
#include "foundation/time/FakeClock.h"
#include "foundation/time/MainThreadClockService.h"
#include "ui/input/ICursorPlatform.h"
#include "ui/input/VantorInput.h"
#include "engine/camera/Camera.h"

#include <SDL.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace qel::test {
namespace {

using ::testing::ElementsAre;

// Components are added without constructor arguments, so the probe reaches the fixture's trace
// through this pointer. It is set only while a fixture lives and is used without a null check.
std::vector<std::string>* g_trace = nullptr;

// Writes "step" in each frame pass and "render" each time it is drawn.
class TraceRenderer final : public Renderer {
public:
    Bounds WorldBounds() const override { return {}; }
    void Draw(IRenderer&) override { g_trace->push_back("render"); }

protected:
    void OnFrame() override { g_trace->push_back("step"); }
};

// A scene's network piece: a socket and a waiting timer made on the host's I/O context.
class SocketHolder final : public Component {
public:
    std::optional<boost::asio::ip::tcp::socket> socket;
    std::optional<boost::asio::steady_timer> timer;
};

class ClientHostTest : public ::testing::Test {
protected:
    // The driver variables come before the host because SDL reads them when its subsystems start.
    // The trace pointer is also set first, so that it is valid before a scene object can run.
    ClientHostTest()
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        g_trace = &trace;
        ClientHostOptions options;
        options.size = {120, 200};
        options.clock = &clock;
        host = std::make_unique<ClientHost>(options);
        SceneObject& camera = host->GetEngine().CreateObject("Camera");
        camera.GetTransform().SetPosition({0, 0, -10});
        camera.Add<Camera>();
    }
    ~ClientHostTest() override
    {
        // The host goes first: its scene may still hold a TraceRenderer, which writes through
        // g_trace.
        host.reset();
        g_trace = nullptr;
    }

    // The host is given this clock's address, so the clock is declared before it and outlives it.
    FakeClock clock;
    std::vector<std::string> trace;
    std::unique_ptr<ClientHost> host;
};

TEST_F(ClientHostTest, AFrameTakesSdlEventsThenTheDispatcherThenTheEngineStepThenTheRender)
{
    host->GetEngine().CreateObject("Probe").Add<TraceRenderer>();
    host->Frame(1.0f / 60); // the probe starts
    // Drops what the starting frame wrote, so the trace holds exactly one frame's work.
    trace.clear();
    const Uint32 userEvent = SDL_RegisterEvents(1);
    host->OtherEvents().Subscribe([&](const SDL_Event& e) {
        if (e.type == userEvent)
            trace.push_back("sdl event");
    });
    SDL_Event event{};
    event.type = userEvent;
    SDL_PushEvent(&event);
    // Event and action are both waiting before the frame begins, so their order in the trace comes
    // from the frame itself.
    host->Dispatcher().Invoke([&] { trace.push_back("dispatcher"); });
    host->Frame(1.0f / 60);
    EXPECT_THAT(trace, ElementsAre("sdl event", "dispatcher", "step", "render"));
}

TEST_F(ClientHostTest, RegistersTheRealInputCursorAndTimerServices)
{
    GameContext& context = GameContext::Instance();
    IGameInput* input = context.Get<IGameInput>();
    ASSERT_NE(input, nullptr);
    // Compares the dynamic type by name, so a mismatch prints both type names.
    EXPECT_EQ(typeid(*input).name(), std::string(typeid(VantorInput).name())) << "not the headless input";
    EXPECT_NE(context.Get<ICursorPlatform>(), nullptr);
    EXPECT_EQ(context.Get<ClockService>(), &host->Timers());
}

TEST_F(ClientHostTest, AFailingDispatcherActionIsLoggedAndTheFrameLoopGoesOn)
{
    std::vector<std::string> exceptions;
    // Keeps only messages logged as exceptions. The handler refers to a local vector, so it is
    // unsubscribed before the test ends.
    const EventToken token = EngineLog::LogMessageReceivedThreaded().Subscribe(
        [&](std::string_view message, std::string_view, EngineLog::LogType type) {
            if (type == EngineLog::LogType::Exception)
                exceptions.emplace_back(message);
        });
    host->GetEngine().CreateObject("Probe").Add<TraceRenderer>();
    host->Dispatcher().Invoke([] { throw std::runtime_error("socket message went wrong"); });
    // Queued behind the throwing action, so it runs only if the dispatcher survives the throw.
    // Either of the two frames below may run it, but only once.
    host->Dispatcher().Invoke([&] { trace.push_back("next action"); });
    EXPECT_NO_THROW(host->Frame(1.0f / 60));
    EXPECT_NO_THROW(host->Frame(1.0f / 60));
    EngineLog::LogMessageReceivedThreaded().Unsubscribe(token);
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_NE(exceptions[0].find("socket message went wrong"), std::string::npos);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "step"), 2) << "both frames stepped the engine";
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "next action"), 1) << "the action after the failing one ran";
}

TEST_F(ClientHostTest, PauseStopsTheEnginesScaledTimeAndTheTimerServiceUntilTheResume)
{
    std::atomic<int> fired{0};
    host->Timers().RegisterCallDelta([&](std::int64_t, const std::any&) { ++fired; }, {}, 2);
    // Runs at most 200 frames with 2 ms of real sleep after each, so a callback from another
    // thread has time to arrive. Where no callback is expected, all 200 rounds run, at least 400
    // ms.
    auto framesUntil = [&](auto done) {
        for (int i = 0; i < 200 && !done(); ++i) {
            host->Frame(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    };
    host->Frame(0.5f);
    const double before = host->GetEngine().Time().Time();

    host->SetPaused(true);
    EXPECT_TRUE(VantorMainThreadDispatcher::IsApplicationPaused());
    // Five seconds is well past the timer's two, so it would fire here if its clock still followed
    // the base clock.
    clock.AdvanceSeconds(5);
    framesUntil([&] { return fired.load() > 0; });
    EXPECT_EQ(fired.load(), 0) << "the timer's clock stood still while paused";
    EXPECT_DOUBLE_EQ(host->GetEngine().Time().Time(), before) << "the scaled clock stood still";
    EXPECT_GT(host->GetEngine().Time().UnscaledTime(), before);

    host->SetPaused(false);
    EXPECT_FALSE(VantorMainThreadDispatcher::IsApplicationPaused());
    EXPECT_FLOAT_EQ(host->GetEngine().Time().TimeScale(), 1.0f);
    clock.AdvanceSeconds(1);
    for (int i = 0; i < 20; ++i)
        host->Frame(1.0f / 60);
    EXPECT_EQ(fired.load(), 0) << "1 s of the 2 s has run since the resume";
    // Completes the delay: 1 s before this and 1 s now make 2 s, although the base clock has moved
    // 7 s, 5 of them paused.
    clock.AdvanceSeconds(1);
    framesUntil([&] { return fired.load() > 0; });
    EXPECT_EQ(fired.load(), 1);
    EXPECT_GT(host->GetEngine().Time().Time(), before);
}

TEST_F(ClientHostTest, SocketsAndTimersOfTheScenesAreFreedBeforeTheIoContext)
{
    SocketHolder& holder = host->GetEngine().CreateObject("Connection").Add<SocketHolder>();
    holder.socket.emplace(host->IoContext());
    holder.socket->open(boost::asio::ip::tcp::v4());
    // An hour ahead, so the wait is still pending when the host is destroyed.
    holder.timer.emplace(host->IoContext(), std::chrono::hours(1));
    holder.timer->async_wait([](const boost::system::error_code&) {});
    host->Frame(1.0f / 60);
    // Asio sockets and timers call into their context's services when destroyed, so the scene must
    // go before the context. The holder reference is dangling after this line.
    host.reset(); // under ASan: no use of the freed context while the scene's socket closes
    SUCCEED();
}

TEST_F(ClientHostTest, ASocketHandlerThatThrowsIsLoggedAndTheIoThreadGoesOn)
{
    std::atomic<int> exceptions{0};
    const EventToken token = EngineLog::LogMessageReceivedThreaded().Subscribe(
        [&](std::string_view message, std::string_view, EngineLog::LogType type) {
            if (type == EngineLog::LogType::Exception && message.find("bad frame") != std::string_view::npos)
                ++exceptions;
        });
    std::atomic<bool> next{false};
    // No frame runs in this test, so both handlers depend on the host's own I/O thread. The second
    // can set its flag only if the first one's exception did not end the loop.
    boost::asio::post(host->IoContext(), [] { throw std::runtime_error("bad frame"); });
    boost::asio::post(host->IoContext(), [&] { next = true; });
    // Waits about a second at most (500 times 2 ms) and leaves as soon as the flag is set.
    for (int i = 0; i < 500 && !next; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EngineLog::LogMessageReceivedThreaded().Unsubscribe(token);
    EXPECT_TRUE(next.load()) << "the handler after the failing one ran";
    EXPECT_EQ(exceptions.load(), 1);
}

TEST_F(ClientHostTest, ATapOnTheButtonAfterItsPressCounterIsGoneDoesNothing)
{
    // The counter names its button by a path relative to itself: up to Root, then down to the
    // sibling PressButton.
    const std::optional<Prefab> prefab = Prefab::Parse(
        R"({"name":"Root","children":[{"name":"PressButton","components":[{"type":"Button"}]},)"
        R"({"name":"Probe","components":[{"type":"ButtonPressCounter","button":"../PressButton"}]}]})",
        "counter");
    ASSERT_TRUE(prefab.has_value());
    SceneObject& root = host->GetEngine().Instantiate(*prefab);
    host->Frame(1.0f / 60); // the counter starts and takes the button's click
    SceneObject* probe = root.Find("Probe");
    Button* button = root.GetInChildren<Button>();
    ASSERT_NE(probe, nullptr);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(probe->Get<ButtonPressCounter>(), nullptr);
    button->Click();
    EXPECT_EQ(probe->Get<ButtonPressCounter>()->Presses(), 1);
    // Only the probe is destroyed. The button is its sibling, not its child, so the pointer to it
    // stays good for the second click.
    probe->Destroy();
    host->Frame(1.0f / 60);
    button->Click(); // under ASan: no call into the freed counter
    SUCCEED();
}

// Uses no fixture, since the fixture's constructor would already start a working host; the driver
// variables are therefore set again here. The error must come from the constructor itself.
TEST(ClientHostStartTest, AMissingDataFolderIsAnErrorAtStart)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ClientHostOptions options;
    options.dataRoot = "no-such-data-folder";
    EXPECT_THROW(ClientHost{options}, ClientHostError);
}

} // namespace
} // namespace qel::test
