// The flow driven by the real matchmaking side against the test backend: the channel connects
// once the flow is in the main menu, the search push moves the flow, and the match push starts
// the online battle on the server the "match.info" reply names.

#include "app/flow/GameController.h"
#include "app/flow/MatchmakingController.h"
#include "app/flow/NetworkBattleStarter.h"
#include "app/state/InitServerGameStateController.h"

#include "foundation/async/VantorMainThreadDispatcher.h"
#include "net/auth/Authentication.h"
#include "net/holder/Player.h"
#include "net/mainserver/MainServerController.h"
#include "net/mainserver/QelMainServer.h"
#include "net/matchmaking/WebSocketServer.h"
#include "net/support/BackendClientSupport.h"
#include "ui/loading/Loading.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

using namespace test;
using State = GameController::State;

// Opens no connection and drops the callbacks, so after Start the flow hears nothing more and
// stays in StartingBattle, the state the test checks at the end.
class RecordedSession final : public IBattleSession {
public:
    explicit RecordedSession(std::vector<MatchInfoData>& started) : _started(started) {}
    void Start(const MatchInfoData& matchInfo, Callbacks) override { _started.push_back(matchInfo); }

private:
    std::vector<MatchInfoData>& _started;
};

TEST(FlowMatchmakingTest, TheMenuOpensTheChannelAndAMatchPushStartsTheBattleOnTheReplysServer)
{
    TestBackendProcess backend;
    TestRegistry registry;
    LogCapture log;
    VantorMainThreadDispatcher dispatcher;
    auto net = std::make_unique<MainServerController>(std::make_shared<QelMainServer>(),
                                                      std::make_unique<WebSocketServer>(), registry.bus.get());
    InitServerGameStateController gameInit;
    // Declared before the flow because the session factory captures it by reference; locals go in
    // reverse order, so the list outlives the flow and its sessions.
    std::vector<MatchInfoData> sessions;
    GameController::Services services;
    services.loadPlayerState = [] {};
    services.makeBattleSession = [&]() -> std::unique_ptr<IBattleSession> {
        return std::make_unique<RecordedSession>(sessions);
    };
    GameController flow(std::move(services));
    MatchmakingController::Hooks hooks;
    hooks.flow = &flow;
    hooks.bus = registry.bus.get();
    MatchmakingController matchmaking(*net, gameInit, hooks);
    // Each side holds a plain pointer to the other, so this half of the link can be set only once
    // both exist.
    flow.SetMatchmaking(&matchmaking);
    // Updates the dispatcher before each look at the condition, so work queued for the main thread
    // runs on the test's own thread between checks.
    auto pump = [&](const std::function<bool()>& condition) {
        return Eventually([&] {
            dispatcher.Update();
            return condition();
        });
    };

    matchmaking.Init(backend.Url("/"), "ws://127.0.0.1:" + std::to_string(backend.Port()) + "/ws", "session-1");
    net->SetAuth(std::make_shared<LocalAuthentication>("flow-local-id-1"));
    // An absence cannot be waited for with pump, so a fixed twenty updates give an early connect
    // its chance to show.
    for (int i = 0; i < 20; ++i)
        dispatcher.Update();
    EXPECT_FALSE(net->Channel().IsConnected()) << "no channel before the main menu";
    flow.NotifyLoadStart();
    flow.ShowMainMenu(); // no scenes here: the menu is there at once
    ASSERT_EQ(flow.CurrentState(), State::MainMenu);
    ASSERT_TRUE(pump([&] { return net->Channel().IsConnected(); }));

    // The JSON travels as a query value, so its quotes and braces must be escaped.
    auto push = [&](const std::string& json) { HttpGet(backend.Url("/_test/push?message=" + HttpClient::Escape(json))); };
    push(R"({"status":"findmatch","data":{"can_stop":true}})");
    ASSERT_TRUE(pump([&] { return flow.CurrentState() == State::FindingMatch; }));
    // The reserved "invalid" domain never resolves, so a battle started on the push's own address
    // could not pass for the right one. The enemy id "u9" does come from this push.
    push(R"({"status":"ingame","data":{"token":"m-77","enemyId":"u9","srv":"push.invalid:1"}})");
    ASSERT_TRUE(pump([&] { return !sessions.empty(); }));
    EXPECT_EQ(flow.CurrentState(), State::StartingBattle);
    EXPECT_EQ(Player::EnemyData().Id(), "u9");
    EXPECT_EQ(sessions[0].token, "m-77");
    EXPECT_EQ(sessions[0].server, "127.0.0.1:8052") << "the reply's server, not the push's";
    EXPECT_EQ(Loading::Requests().back().text, NetworkBattleStarter::CONNECTING_TEXT);

    // Player and Loading are process-wide, so what this test put there is removed for the next
    // test in the same process.
    flow.FinishBattle();
    Loading::HideAll();
    Player::EnemyData().Clear();
    Player::SetMainServer(nullptr);
}

} // namespace
} // namespace qel
