// The application's side of the main-server controller against the real backend and its
// matchmaking WebSocket: start-up calls, the matchmaking state from the pushes, the search
// request, the maintenance times and where final backend errors go.

#include "app/flow/MatchmakingController.h"
#include "app/state/InitServerGameStateController.h"

#include "foundation/async/VantorMainThreadDispatcher.h"
#include "net/auth/Authentication.h"
#include "net/holder/Player.h"
#include "net/mainserver/MainServerController.h"
#include "net/mainserver/QelMainServer.h"
#include "net/matchmaking/WebSocketServer.h"
#include "net/support/BackendClientSupport.h"

#include <gtest/gtest.h>

#include <thread>

namespace qel {
namespace {

using namespace test;

// Writes each flow call down as a short string, so a test can compare the whole sequence at once.
// Every call goes through Note, which also checks the thread it came on.
class RecordingFlow final : public IMatchmakingFlow {
public:
    void FindingMatch() override { Note("finding"); }
    void SetDefaultState() override { Note("default"); }
    void StartMMBattle(const MatchMakingResult& match) override { Note("battle " + match.enemyId); }
    void Note(std::string call)
    {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        calls.push_back(std::move(call));
    }
    // Taken when the fixture is built, on the thread that later runs the test body and the
    // dispatcher.
    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::string> calls;
};

// Nothing the controller posts runs by itself here: work reaches the main thread when a test calls
// dispatcher.Update(), mostly through Pump. Results are read from three records: flow.calls, the
// bus events and the hook outputs in shown.
class MatchmakingControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        net = std::make_unique<MainServerController>(std::make_shared<QelMainServer>(),
                                                     std::make_unique<WebSocketServer>(), registry.bus.get());
        // The hooks keep raw pointers to the flow and the bus and capture this, so the controller
        // must be destroyed while the fixture's members are still alive. TearDown sees to that.
        MatchmakingController::Hooks hooks;
        hooks.flow = &flow;
        hooks.bus = registry.bus.get();
        hooks.showMaintenanceScreen = [this] { shown.push_back("maintenance screen"); };
        hooks.showError = [this](const GameError& error) { shown.push_back("error " + error.Code()); };
        hooks.showTopmostMessage = [this](const std::string&) { shown.push_back("busy"); };
        controller = std::make_unique<MatchmakingController>(*net, gameInit, hooks);
        registry.bus->Subscribe(MessageHandler<MatchmakingStateChangedEvent>::Keyed(
            this, "mm", [this](const MatchmakingStateChangedEvent& event) {
                // Events are kept as the enum's numbers. The tests below read them as 0 for
                // Default, 1 for FindMatch and 2 for InGame, so "0->1" is the start of a search.
                events.push_back(std::to_string(int(event.OldState())) + "->" + std::to_string(int(event.NewState())));
            }));
        // Planted strings are the ones that ExpectNoSecret looks for in the captured log at the
        // end.
        log.Plant("planted-mm-local-id-3");
    }
    void TearDown() override
    {
        // The controller was built on *net, so it goes first. The global main server set by Init
        // is cleared next, before another test can read it, and the log is checked last so that
        // lines written during shutdown count as well.
        controller.reset();
        net.reset();
        Player::SetMainServer(nullptr);
        log.ExpectNoSecret();
    }
    bool Pump(const std::function<bool()>& condition)
    {
        // Each attempt pumps before it tests, so the condition sees the effect of work that had
        // been waiting for the main thread.
        return Eventually([&] {
            dispatcher.Update();
            return condition();
        });
    }
    // Init, sign-in and an open matchmaking connection.
    void Start()
    {
        // The order matters: Init supplies the addresses and session, SetAuth the identity to sign
        // in with, and only then is the channel asked to listen. Callers can push as soon as this
        // returns, since it waits for the connection.
        controller->Init(backend.Url("/"), "ws://127.0.0.1:" + std::to_string(backend.Port()) + "/ws", sessionId);
        identity = std::make_shared<LocalAuthentication>("planted-mm-local-id-3");
        net->SetAuth(identity);
        controller->StartListeningMM();
        ASSERT_TRUE(Pump([&] { return net->Channel().IsConnected(); }));
        // These two tokens come from the sign-in, so they cannot be planted any earlier than this.
        log.Plant(identity->SessionToken);
        log.Plant(identity->SupportAuth);
        // The backend greets a connection with "normal", the state the client already has; the
        // pushes of a test come after it on the same connection.
    }
    void Push(const std::string& json)
    {
        // The JSON is escaped because it travels as a query value, where its quotes and braces
        // would not survive.
        HttpGet(backend.Url("/_test/push?message=" + HttpClient::Escape(json)));
    }
    std::vector<std::string> Messages() const
    {
        // The texts the backend received over the channel, in the order it recorded them; back()
        // is therefore the latest.
        std::vector<std::string> out;
        for (const auto& entry : RecordedOf(backend, "message"))
            out.push_back(Arg(entry, "text"));
        return out;
    }

    TestBackendProcess backend;
    TestRegistry registry;
    LogCapture log;
    VantorMainThreadDispatcher dispatcher;
    InitServerGameStateController gameInit;
    RecordingFlow flow;
    std::unique_ptr<MainServerController> net;
    std::unique_ptr<MatchmakingController> controller;
    std::shared_ptr<LocalAuthentication> identity;
    std::vector<std::string> shown;
    std::vector<std::string> events;
    const std::string sessionId = "33333333333333333333333333333333";
};

TEST_F(MatchmakingControllerTest, InitSendsTheSessionAndGameInitAndPumpsEveryFrame)
{
    controller->Init(backend.Url("/"), "ws://127.0.0.1:" + std::to_string(backend.Port()) + "/ws", sessionId);
    // Init makes the controller's main server the global one, before any sign-in.
    EXPECT_EQ(Player::MainServer(), net->SharedMainServer());
    identity = std::make_shared<LocalAuthentication>("planted-mm-local-id-3");
    net->SetAuth(identity);
    // Only the dispatcher's frames pump the client.
    ASSERT_TRUE(Pump([&] { return !RecordedOf(backend, "setSession").empty() && !RecordedOf(backend, "game_init").empty(); }));
    log.Plant(identity->SessionToken);
    const auto session = RecordedOf(backend, "setSession");
    // Exactly one session call is allowed, whereas the wait above only asks for at least one of
    // each.
    ASSERT_EQ(session.size(), 1u);
    EXPECT_EQ(Arg(session[0], "session_id"), sessionId);
    EXPECT_EQ(controller->CurrentState(), PlayerState::Default);
}

TEST_F(MatchmakingControllerTest, EachChangeOfTheStateIsOneFlowMoveAndOneBusEventOnTheMainThread)
{
    Start();
    const std::string matchToken = "planted-match-token-5521";
    log.Plant(matchToken);
    struct Step {
        std::string push;
        PlayerState state;
        bool canCancel;
        std::vector<std::string> flow; // all so far
    };
    // Traced by state: 0->1 with a move, then only can_stop changes, so neither event nor move.
    // The match gives 1->2 and a battle. An unknown status counts as Default, 2->0. The ingame
    // push without a token gives 0->2 but no battle, and normal gives 2->0. Cancelling is barred
    // in the first row alone.
    const std::vector<Step> steps = {
        {R"({"status":"findmatch","data":{"can_stop":false}})", PlayerState::FindMatch, false, {"finding"}},
        {R"({"status":"findmatch","data":{"can_stop":true}})", PlayerState::FindMatch, true, {"finding"}},
        {R"({"status":"ingame","data":{"token":")" + matchToken + R"(","enemyId":"u9","srv":"127.0.0.1:9"}})",
         PlayerState::InGame, true, {"finding", "battle u9"}},
        {R"({"status":"something new"})", PlayerState::Default, true, {"finding", "battle u9", "default"}},
        {R"({"status":"ingame"})", PlayerState::InGame, true, {"finding", "battle u9", "default"}}, // no token: no battle
        {R"({"status":"normal"})", PlayerState::Default, true, {"finding", "battle u9", "default", "default"}},
    };
    std::size_t expectedEvents = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.push);
        // Read before the push, so that a row which leaves the state as it was adds nothing to the
        // expected events.
        const PlayerState before = controller->CurrentState();
        Push(step.push);
        ASSERT_TRUE(Pump([&] { return controller->CurrentState() == step.state && flow.calls == step.flow; }));
        if (before != step.state)
            ++expectedEvents;
        // A few more frames: nothing further.
        for (int i = 0; i < 20; ++i)
            dispatcher.Update();
        EXPECT_EQ(flow.calls, step.flow);
        EXPECT_EQ(events.size(), expectedEvents);
        EXPECT_EQ(controller->CanCancelMM(), step.canCancel);
    }
    // Five changes for six pushes, because the second push altered only whether the search may be
    // cancelled.
    EXPECT_EQ(events, (std::vector<std::string>{"0->1", "1->2", "2->0", "0->2", "2->0"}));
}

TEST_F(MatchmakingControllerTest, PushesTheBackendSendsOnItsOwnTimerArriveInOrderWhileTheClientRuns)
{
    Start();
    // One request starts the whole series; the backend then sends the three messages by itself, 20
    // ms apart, while the client is pumped.
    HttpGet(backend.Url("/_test/push?interval_ms=20&message=" +
                        HttpClient::Escape(R"([{"status":"findmatch"},{"status":"normal"},{"status":"findmatch"}])")));
    ASSERT_TRUE(Pump([&] { return events.size() == 3; }));
    EXPECT_EQ(events, (std::vector<std::string>{"0->1", "1->0", "0->1"}));
    EXPECT_EQ(flow.calls, (std::vector<std::string>{"finding", "default", "finding"}));
}

TEST_F(MatchmakingControllerTest, TheSearchRequestKeepsItsFieldOrderAndAGameInProgressRefusesIt)
{
    Start();
    controller->FindMatch(true, std::string("17"));
    ASSERT_TRUE(Pump([&] { return controller->CurrentState() == PlayerState::FindMatch; }));
    // Compared as text and not as parsed JSON, so a changed field order fails here too.
    EXPECT_EQ(Messages().back(), R"({"method":"find_opponent","deck_id":"17","use_customization":true})");
    controller->CancelFindMatch();
    ASSERT_TRUE(Pump([&] { return controller->CurrentState() == PlayerState::Default; }));
    EXPECT_EQ(Messages().back(), R"({"method":"stop_find_opponent"})");

    Push(R"({"status":"ingame","data":{"token":"planted-match-token-5522","enemyId":"u9","srv":"h"}})");
    log.Plant("planted-match-token-5522");
    ASSERT_TRUE(Pump([&] { return controller->CurrentState() == PlayerState::InGame; }));
    // Counted after the match has been taken in, so any message beyond this number could only come
    // from the refused search.
    const std::size_t sent = Messages().size();
    controller->FindMatch(false, std::string("18"));
    // Gives a wrongly accepted request time to reach the backend before its absence is checked.
    for (int i = 0; i < 50; ++i)
        dispatcher.Update();
    EXPECT_EQ(shown, std::vector<std::string>{"busy"});
    EXPECT_EQ(Messages().size(), sent);
}

TEST_F(MatchmakingControllerTest, MaintenanceTimesAreKeptAsAnnounced)
{
    Start();
    EXPECT_FALSE(controller->HasServerNotification());
    // With 600 and -1 the client has a notification but no current one to return; the later push
    // with 0 and 900 produces one.
    Push(R"({"type":"maintenance","maintenanceData":{"mm_stop_in":600,"all_stop_in":-1}})");
    ASSERT_TRUE(Pump([&] { return controller->TimeTillMMStop() == 600; }));
    EXPECT_TRUE(controller->HasServerNotification());
    EXPECT_EQ(controller->GetCurrentServerNotification(), std::nullopt);
    Push(R"({"type":"maintenance","maintenanceData":{"mm_stop_in":0,"all_stop_in":900}})");
    ASSERT_TRUE(Pump([&] { return controller->TimeTillMaintenance() == 900; }));
    EXPECT_EQ(controller->TimeTillMMStop(), 0);
    EXPECT_TRUE(controller->GetCurrentServerNotification().has_value());
    // Not counted down.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    for (int i = 0; i < 5; ++i)
        dispatcher.Update();
    EXPECT_EQ(controller->TimeTillMaintenance(), 900);
}

TEST_F(MatchmakingControllerTest, FinalBackendErrorsGoToTheMaintenanceScreenOrTheFloatingText)
{
    Start();
    Script(backend, "method=a&errorId=22");
    Script(backend, "method=b&errorId=77");
    // The first error is awaited before the second request goes out, which fixes the order of the
    // entries in shown. Error 22 takes the maintenance path, 77 the general one with its code in
    // the text.
    net->MainServer().AddRequest({{"method", "a"}}, nullptr, nullptr);
    ASSERT_TRUE(Pump([&] { return shown.size() == 1; }));
    net->MainServer().AddRequest({{"method", "b"}}, nullptr, nullptr);
    ASSERT_TRUE(Pump([&] { return shown.size() == 2; }));
    EXPECT_EQ(shown, (std::vector<std::string>{"maintenance screen", "error ServerError#77"}));
}

// A maintenance push announces its two times together: a reader on another thread never gets
// one push's matchmaking stop with another push's full stop.
TEST_F(MatchmakingControllerTest, BothMaintenanceTimesAreReadFromOnePush)
{
    std::atomic<bool> done{false};
    std::thread channel([&] {
        // Each write pairs i with -i, so a mixed pair gives itself away: 5 read together with -4
        // is torn.
        for (std::int32_t i = 0; i < 200000; ++i)
            controller->OnMaintenanceMessage(i, -i);
        done = true;
    });
    int torn = 0;
    while (!done) {
        const auto times = controller->Maintenance();
        // The pair -1 and -1 is let through, as it is what a reader finds before the first write.
        if (times.allStopIn != -times.mmStopIn && !(times.mmStopIn == -1 && times.allStopIn == -1))
            ++torn;
    }
    channel.join();
    EXPECT_EQ(torn, 0);
    // The loop ends at i = 199999, and that last pair must be the one left.
    EXPECT_EQ(controller->TimeTillMMStop(), 199999);
    EXPECT_EQ(controller->TimeTillMaintenance(), -199999);
}

// Pushes raised on another thread while the main thread reads the state and pumps: the fields
// stay consistent and the flow still moves only on the main thread (run under TSan).
TEST_F(MatchmakingControllerTest, PushesFromAnotherThreadAreRecordedThereAndActedOnInTheMainThread)
{
    controller->Init(backend.Url("/"), "ws://127.0.0.1:" + std::to_string(backend.Port()) + "/ws", sessionId);
    std::atomic<bool> done{false};
    std::thread channel([&] {
        for (int i = 0; i < 2000; ++i) {
            // The statuses rotate with i: 0 is findmatch, 1 ingame, 2 normal. For normal, data
            // keeps its default value.
            const std::string status = i % 3 == 0 ? "findmatch" : i % 3 == 1 ? "ingame" : "normal";
            MatchmakingEventData data;
            if (status == "findmatch")
                data = FindingMatchResult(i % 2 == 0);
            else if (status == "ingame")
                data = MatchMakingResult{"planted-match-token-thread", "127.0.0.1:1", "u" + std::to_string(i)};
            controller->OnStatusUpdated(status, data);
            controller->OnMaintenanceMessage(i, i + 1);
        }
        // The loop's last i is 1999, and 1999 % 3 = 1 means ingame, so a closing normal is sent to
        // make Default the known end state.
        controller->OnStatusUpdated("normal", {});
        done = true;
    });
    log.Plant("planted-match-token-thread");
    while (!done) {
        dispatcher.Update();
        const auto state = controller->CurrentState();
        // The state may be any of the three at this moment; the reads matter for running at the
        // same time as the writes.
        EXPECT_TRUE(state == PlayerState::Default || state == PlayerState::FindMatch || state == PlayerState::InGame);
        (void)controller->CanCancelMM();
        (void)controller->GetCurrentServerNotification();
    }
    // After the join no more actions can be posted, and one further Update runs those that arrived
    // after the loop's last pump.
    channel.join();
    dispatcher.Update();
    EXPECT_EQ(controller->CurrentState(), PlayerState::Default);
    // From the last pass of the loop, OnMaintenanceMessage(1999, 2000).
    EXPECT_EQ(controller->TimeTillMMStop(), 1999);
    EXPECT_EQ(controller->TimeTillMaintenance(), 2000);
    // Every posted action re-read the state: the flow's last move follows the last state.
    ASSERT_FALSE(flow.calls.empty());
    EXPECT_EQ(flow.calls.back(), "default");
    // One bus event per change; a flow move for each, except a battle start whose data was not
    // a match (the state had moved on when the action ran).
    EXPECT_LE(flow.calls.size(), events.size());
}

} // namespace
} // namespace qel
