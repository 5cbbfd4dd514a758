// A ranked match on real processes over loopback: the test backend (sign-in, "match.info", the
// matchmaking WebSocket), a battle server reporting to it, the client's flow and online session
// in this process with the battle scene on SDL's dummy drivers, and a network bot on the other
// seat. The local seat is played by a bot through Player::BattleServer, as a person's taps would.

#include "app/flow/GameController.h"
#include "app/flow/MatchmakingController.h"
#include "app/flow/NetworkBattleStarter.h"
#include "app/flow/OnlineBattleSession.h"
#include "app/state/InitServerGameStateController.h"
#include "battle/BattleComponents.h"
#include "battle/animation/AnimationManager.h"
#include "battle/board/BoardUI.h"
#include "battle/board/UIBoardStateManager.h"
#include "battle/mirror/GameClientUI.h"
#include "battle/online/CardsNetworkGame.h"
#include "battle/online/NetworkBattle.h"
#include "bots/AIBotRandom.h"
#include "engine/core/Engine.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/core/SdlRuntime.h"
#include "foundation/async/VantorMainThreadDispatcher.h"
#include "foundation/time/MainThreadClockService.h"
#include "net/auth/Authentication.h"
#include "net/client/CardsTcpClient.h"
#include "net/holder/Player.h"
#include "net/mainserver/MainServerController.h"
#include "net/mainserver/QelMainServer.h"
#include "net/matchmaking/WebSocketServer.h"
#include "net/support/BackendClientSupport.h"
#include "rules/board/Board.h"
#include "rules/board/BoardComparison.h"
#include "rules/cards/AvailableCards.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardDescription.h"
#include "rules/cards/CardList.h"
#include "rules/cards/DeckCardList.h"
#include "rules/cards/PackedCardSet.h"
#include "server/botservice/NetworkBot.h"
#include "server/support/BattleServerProcess.h"
#include "ui/UiComponents.h"
#include "ui/loading/Loading.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/json/parse.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace qel {
namespace {

using namespace test;
using State = GameController::State;

std::string DeckIds()
{
    std::string ids;
    for (const auto& card : FirstPlayableDeck()->Cards())
        ids += (ids.empty() ? "" : ",") + card->Description()->uniqueKind;
    return ids;
}

// The second player: signed in through the backend, looking for a match on its own channel,
// then joining it as a network bot.
class OtherSeat {
public:
    explicit OtherSeat(const TestBackendProcess& backend)
    {
        const auto reply = boost::json::parse(
            HttpGet(backend.Url("/auth.php?method=auth.authenticate&type=LOCALID&local_id=online-seat-2")));
        const auto& data = reply.as_object().contains("data") ? reply.at("data") : reply;
        userId = std::string(data.at("user_id").as_string());
        _channel.SetUrl("ws://127.0.0.1:" + std::to_string(backend.Port()) + "/ws");
        _channel.UpdateToken(std::string(data.at("token").as_string()));
        _channel.StatusUpdated.Subscribe([this](const std::string& status, const MatchmakingEventData& event) {
            if (const auto* match = std::get_if<MatchMakingResult>(&event); match && status == "ingame")
                matchToken = match->token;
        });
        _channel.Start();
        _channel.Init();
        _channel.DoRequest(WebSocketServer::FindMatchRequest(false, std::nullopt));
    }
    void Update() { _channel.Update(); }

    std::string userId;
    std::string matchToken;

private:
    WebSocketServer _channel;
};

class OnlineMatchTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60;

    OnlineMatchTest()
    {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        runtime = std::make_unique<SdlRuntime>(SdlRuntime::Audio::Off);
        platform = SdlPlatform::Offscreen({1080, 1920}, SdlPlatform::Audio::Fake, "data");
        engine = std::make_unique<Engine>(std::move(platform.backends));
        SdlPlatform::Prepare(*engine, "data");
        RegisterUiComponents(engine->Components());
        RegisterBattleComponents(engine->Components());
        AnimationManager::SetClock(&engine->Time());
        UIBoardStateManager::ResetEndTurnSpacing();
    }
    ~OnlineMatchTest() override
    {
        UI::SetBoardUI(nullptr);
        Player::SetBattleServer(nullptr);
        Player::SetMainServer(nullptr);
        Player::EnemyData().Clear();
        Loading::HideAll();
        engine.reset();
        AnimationManager::Current().Clear();
        AnimationManager::SetClock(nullptr);
        UIBoardStateManager::Resync = nullptr;
    }

    void SetUp() override
    {
        // The backend names the battle server in "match.info", so its port is chosen first (a
        // free one of 127.0.0.1, checked by binding it).
        int port = 0;
        {
            boost::asio::io_context probe;
            boost::asio::ip::tcp::acceptor acceptor(probe, {boost::asio::ip::make_address("127.0.0.1"), 0});
            port = acceptor.local_endpoint().port();
        }
        battleAddress = "127.0.0.1:" + std::to_string(port);
        backend = std::make_unique<TestBackendProcess>(
            std::vector<std::string>{"--bot-deck", DeckIds(), "--battle-server", battleAddress});
        ASSERT_GT(backend->Port(), 0);
        BattleServerProcess::Options options;
        options.withBundles = true;
        options.wholeConfig = R"({"port":)" + std::to_string(port) +
                              R"(,"adminPort":0,"listenAddress":"127.0.0.1","threads":4})";
        options.env = {{"QEL_CALLBACK_URL", backend->Url("/entry.php")}};
        battle = std::make_unique<BattleServerProcess>(options);
        ASSERT_TRUE(battle->WaitReady()) << battle->Output();
        ASSERT_EQ(battle->Port(), port);
    }

    void Frame()
    {
        VantorMainThreadDispatcher::Instance().Update();
        engine->Step(kStep);
    }

    // Frames until `done`, at most `limit`.
    bool FramesUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(30))
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    static BoardUI* View() { return dynamic_cast<BoardUI*>(UI::BoardUI()); }

    std::unique_ptr<SdlRuntime> runtime;
    SdlPlatform platform;
    std::unique_ptr<Engine> engine;
    VantorMainThreadDispatcher dispatcher;
    PackedCardSet cards;
    std::unique_ptr<TestBackendProcess> backend;
    std::unique_ptr<BattleServerProcess> battle;
    std::string battleAddress;
};

TEST_F(OnlineMatchTest, ARankedMatchRunsFromTheSearchToTheMenuThroughTheBattleServer)
{
    TestRegistry registry;
    LogCapture log;

    MainThreadClockService timers;
    boost::asio::thread_pool io(1);
    auto net = std::make_unique<MainServerController>(std::make_shared<QelMainServer>(),
                                                      std::make_unique<WebSocketServer>(), registry.bus.get());
    InitServerGameStateController gameInit;
    OnlineBattleSession* session = nullptr;
    GameController::Services services;
    services.loadPlayerState = [] {};
    services.showError = [](const GameError&) {};
    services.makeBattleSession = [&]() -> std::unique_ptr<IBattleSession> {
        auto made = std::make_unique<OnlineBattleSession>(CardsNetworkGame::Host{*engine, timers, io.get_executor()});
        session = made.get();
        return made;
    };
    GameController flow(std::move(services));
    std::vector<State> states;
    flow.OnStateChanged.Subscribe([&](State state) { states.push_back(state); });
    int completed = 0;
    flow.OnBattleCompleted.Subscribe([&](const std::any& data) {
        completed += std::any_cast<MatchMakingResult>(&data) != nullptr;
    });
    MatchmakingController::Hooks hooks;
    hooks.flow = &flow;
    hooks.bus = registry.bus.get();
    MatchmakingController matchmaking(*net, gameInit, hooks);
    flow.SetMatchmaking(&matchmaking);

    matchmaking.Init(backend->Url("/"), "ws://127.0.0.1:" + std::to_string(backend->Port()) + "/ws", "");
    const auto auth = std::make_shared<LocalAuthentication>("online-seat-1");
    net->SetAuth(auth);
    flow.NotifyLoadStart();
    flow.NotifyLoadComplete();
    ASSERT_EQ(flow.CurrentState(), State::MainMenu);
    ASSERT_TRUE(FramesUntil([&] { return net->Channel().IsConnected() && !auth->UserId.empty(); }));
    Player::MyData().SetId(auth->UserId); // the player data's part of the sign-in

    std::vector<std::string> overlayTexts;
    auto noteOverlay = [&] {
        const auto& requests = Loading::Requests();
        const std::string text = requests.empty() ? std::string() : requests.back().text;
        if (!text.empty() && (overlayTexts.empty() || overlayTexts.back() != text))
            overlayTexts.push_back(text);
    };
    matchmaking.FindMatch(false, std::nullopt);
    ASSERT_TRUE(FramesUntil([&] { return flow.CurrentState() == State::FindingMatch; }));
    OtherSeat other(*backend);
    ASSERT_TRUE(FramesUntil([&] {
        other.Update();
        noteOverlay();
        return !other.matchToken.empty() && session != nullptr;
    }));
    NetworkBot bot(timers, io.get_executor(), 0);
    bot.Start(other.userId, battleAddress, other.matchToken, FirstPlayableDeck(), "Bot");

    ASSERT_TRUE(FramesUntil([&] {
        noteOverlay();
        return flow.CurrentState() == State::Battle;
    })) << battle->Output();
    ASSERT_NE(session->Battle(), nullptr);
    GameClientUI& mirror = session->Battle()->Client();
    EXPECT_EQ(Player::BattleServer(), session->Battle()->Connection());
    EXPECT_EQ(overlayTexts, (std::vector<std::string>{NetworkBattleStarter::CONNECTING_TEXT,
                                                      NetworkBattleStarter::WAITING_TEXT}));
    EXPECT_TRUE(Loading::Requests().empty());

    // The local seat plays through Player::BattleServer; the board changes only by the server.
    AIBotRandom local(std::nullopt, false);
    local.BotInit(*Player::BattleServer(), mirror.Deck());
    Board* played = nullptr;
    ASSERT_TRUE(FramesUntil(
        [&] {
            Board* board = mirror.GetClientBoard();
            if (board != played) {
                played = board;
                local.BotStartGame(board, mirror.Index() == 0 ? CardSide::Player1 : CardSide::Player2);
            }
            local.BotUpdate();
            return board && board->IsCompleted() && View()->PendingActions().empty() && !mirror.HasPendingActions();
        },
        std::chrono::seconds(240)))
        << battle->Output();
    local.BotStartGame(nullptr, CardSide::Player1);
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(flow.CurrentState(), State::Battle) << "the menu comes back only through CompleteBattle";
    EXPECT_TRUE(bot.WaitForEnd(20000));
    EXPECT_TRUE(bot.Finished());

    flow.CompleteBattle();
    EXPECT_EQ(flow.CurrentState(), State::MainMenu);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Player::BattleServer(), nullptr);
    EXPECT_EQ(states, (std::vector<State>{State::Loading, State::MainMenu, State::FindingMatch,
                                          State::StartingBattle, State::Battle, State::MainMenu}));

    // The battle server reports the match once.
    std::size_t ends = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((ends = RecordedOf(*backend, "match.end").size()) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(RecordedOf(*backend, "match.end").size(), 1u) << battle->Output();
    EXPECT_EQ(RecordedOf(*backend, "match.start").size(), 1u);
    EXPECT_EQ(RecordedOf(*backend, "match.info").size(), 1u);
    bot.Stop();
    io.stop();
    io.join();
}

} // namespace
} // namespace qel
