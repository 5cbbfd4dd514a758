// A ranked match on real processes over loopback: the test backend (sign-in, "match.info", the
// matchmaking WebSocket), a battle server reporting to it, the client's flow and online session
// in this process with the battle scene on SDL's dummy drivers, and a network bot on the other
// seat. The local seat is played by a bot through Player::BattleServer, as a person's taps would.

#include "app/flow/ClientBackend.h"
#include "app/flow/GameController.h"
#include "app/flow/MatchmakingController.h"
#include "app/flow/NetworkBattleStarter.h"
#include "app/flow/OnlineBattleSession.h"
#include "app/messages/IGameMessages.h"
#include "app/messages/ServerGameMessages.h"
#include "battle/BattleComponents.h"
#include "battle/animation/AnimationManager.h"
#include "battle/board/BoardUI.h"
#include "battle/board/BoardUIEvents.h"
#include "battle/board/UIBoardStateManager.h"
#include "battle/view/GameEntityUI.h"
#include "bots/BotNetworkPlayer.h"
#include "rules/board/Hero.h"
#include "battle/mirror/GameClientUI.h"
#include "battle/online/CardsNetworkGame.h"
#include "battle/online/CardsNetworkGameNoWait.h"
#include "battle/online/NetworkBattle.h"
#include "bots/AIBotRandom.h"
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/ITextComponent.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/core/SdlRuntime.h"
#include "foundation/async/VantorMainThreadDispatcher.h"
#include "foundation/http/HttpClient.h"
#include "foundation/time/FakeClock.h"
#include "foundation/time/MainThreadClockService.h"
#include "net/auth/Authentication.h"
#include "net/client/CardsTcpClient.h"
#include "net/holder/Player.h"
#include "net/mainserver/MainServerController.h"
#include "net/mainserver/QelMainServer.h"
#include "net/matchmaking/WebSocketServer.h"
#include "net/support/BackendClientSupport.h"
#include "net/support/TestBattlePeer.h"
#include "rules/board/Board.h"
#include "rules/board/BoardComparison.h"
#include "rules/cards/AvailableCards.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardDescription.h"
#include "rules/cards/CardList.h"
#include "rules/cards/DeckCardList.h"
#include "rules/cards/PackedCardSet.h"
#include "rules/protocol/GameDataSerialization.h"
#include "server/botservice/NetworkBot.h"
#include "server/support/BattleServerProcess.h"
#include "CuttingProxy.h"
#include "ui/UiComponents.h"
#include "ui/loading/Loading.h"
#include "server/support/PlayableDeckIds.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace qel {
namespace {

using namespace test;
using State = GameController::State;

std::string DeckIds() { return test::PlayableDeckIds(); }

// The second player: signed in through the backend, looking for a match on its own channel,
// then joining it as a network bot.
class OtherSeat {
public:
    explicit OtherSeat(const TestBackendProcess& backend, const std::string& localId = "online-seat-2")
    {
        const auto reply = boost::json::parse(
            HttpGet(backend.Url("/auth.php?method=auth.authenticate&type=LOCALID&local_id=" + localId)));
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
        std::string announced = battleAddress;
        if (ThroughProxy()) {
            proxy = std::make_unique<storm::CuttingProxy>(port, 1, 7);
            announced = "127.0.0.1:" + std::to_string(proxy->Port());
        }
        backend = std::make_unique<TestBackendProcess>(
            std::vector<std::string>{"--bot-deck", DeckIds(), "--battle-server", announced});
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

    // The client (not the bot) reaches the battle server through a proxy that can cut its link.
    virtual bool ThroughProxy() const { return false; }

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

    // The client's flow signed in and in the main menu, listening to matchmaking.
    void OpenMenu()
    {
        registry = std::make_unique<TestRegistry>();
        registry->bus->Subscribe<BattleBoardAttachedEvent>(MessageHandler<BattleBoardAttachedEvent>::Keyed(
            this, "attached", [this](const BattleBoardAttachedEvent&) { ++attaches; }));
        GameController::Services services;
        services.loadPlayerState = [] {};
        services.showError = [this](const GameError& error) { errors.push_back(error.Code()); };
        services.makeBattleSession = [this]() -> std::unique_ptr<IBattleSession> {
            auto made = std::make_unique<OnlineBattleSession>(CardsNetworkGame::Host{*engine, *sessionClock, io.get_executor()});
            session = made.get();
            return made;
        };
        flow = std::make_unique<GameController>(std::move(services));
        flow->OnStateChanged.Subscribe([this](State state) { states.push_back(state); });
        flow->OnBattleCompleted.Subscribe([this](const std::any& data) {
            completed += std::any_cast<MatchMakingResult>(&data) != nullptr;
        });
        // The backend session the boot starts at the gate's addresses; it gives the flow its
        // matchmaking controller.
        ClientBackend& client = ClientBackend::Start(
            {backend->Url("/"), "ws://127.0.0.1:" + std::to_string(backend->Port()) + "/ws"}, "online-test-session");
        net = &client.Net();
        auth = std::make_shared<LocalAuthentication>("online-seat-1");
        net->SetAuth(auth);
        flow->NotifyLoadStart();
        flow->NotifyLoadComplete();
        ASSERT_EQ(flow->CurrentState(), State::MainMenu);
        ASSERT_NE(flow->Matchmaking(), nullptr);
        matchmaking = flow->Matchmaking();
        ASSERT_TRUE(FramesUntil([&] { return net->Channel().IsConnected() && !auth->UserId.empty(); }));
        Player::MyData().SetId(auth->UserId); // the player data's part of the sign-in
    }

    // From the search to the battle on screen, the other seat's bot joined.
    // `menuOpen`: OpenMenu was called already.
    void StartMatch(bool menuOpen = false)
    {
        if (!menuOpen) {
            ASSERT_NO_FATAL_FAILURE(OpenMenu());
        }
        auto noteOverlay = [&] {
            const auto& requests = Loading::Requests();
            const std::string text = requests.empty() ? std::string() : requests.back().text;
            if (!text.empty() && (overlayTexts.empty() || overlayTexts.back() != text))
                overlayTexts.push_back(text);
        };
        matchmaking->FindMatch(false, std::nullopt);
        ASSERT_TRUE(FramesUntil([&] { return flow->CurrentState() == State::FindingMatch; }));
        other = std::make_unique<OtherSeat>(*backend);
        ASSERT_TRUE(FramesUntil([&] {
            other->Update();
            noteOverlay();
            return !other->matchToken.empty() && session != nullptr;
        }));
        bot = std::make_unique<NetworkBot>(timers, io.get_executor(), 0);
        bot->Start(other->userId, battleAddress, other->matchToken, FirstPlayableDeck(), "Bot");
        ASSERT_TRUE(FramesUntil([&] {
            noteOverlay();
            return flow->CurrentState() == State::Battle;
        })) << battle->Output();
        ASSERT_NE(session->Battle(), nullptr);
        mirror = &session->Battle()->Client();
    }

    // Frames with the local bot playing until `done` (the end of the battle when none).
    bool PlayUntil(std::function<bool()> done = {}, std::chrono::seconds limit = std::chrono::seconds(240))
    {
        if (!done)
            done = [this] { return BattleOver(); };
        return FramesUntil(
            [&] {
                Board* board = mirror->GetClientBoard();
                // Each board the view attaches gets a fresh bot once its replay has been shown:
                // one kept from the old board, or started on a board still replaying, may wait
                // for plays of its own for ever. A rebuilt board is told by the attach, not by
                // its address: it may take the old board's place in memory.
                if (attaches != playedAttach) {
                    if (!board || mirror->HasPendingActions() || !View() || !View()->PendingActions().empty() ||
                        !board->BattleQueue.IsEmpty())
                        return done();
                    playedAttach = attaches;
                    local = std::make_unique<AIBotRandom>(std::nullopt, false);
                    local->BotInit(*Player::BattleServer(), mirror->Deck());
                    local->BotStartGame(board, CardSide::Player1); // the local player's side on a client
                }
                if (local)
                    local->BotUpdate();
                return done();
            },
            limit);
    }
    bool BattleOver()
    {
        Board* board = mirror->GetClientBoard();
        return board && board->IsCompleted() && View() && View()->PendingActions().empty() &&
               !mirror->HasPendingActions();
    }
    int LogLength() { return mirror->AcceptedMoveCount(); }

    void TearDown() override
    {
        if (local)
            local->BotStartGame(nullptr, CardSide::Player1);
        if (bot)
            bot->Stop();
        if (flow)
            flow->FinishBattle();
        io.stop();
        io.join();
    }

    std::unique_ptr<SdlRuntime> runtime;
    SdlPlatform platform;
    std::unique_ptr<Engine> engine;
    VantorMainThreadDispatcher dispatcher;
    PackedCardSet cards;
    std::unique_ptr<TestBackendProcess> backend;
    std::unique_ptr<BattleServerProcess> battle;
    std::unique_ptr<storm::CuttingProxy> proxy;
    std::string battleAddress;  // the battle server itself

    MainThreadClockService timers;
    boost::asio::thread_pool io{1};
    std::unique_ptr<TestRegistry> registry;
    MainServerController* net = nullptr;  // the registry's
    std::unique_ptr<GameController> flow;
    MatchmakingController* matchmaking = nullptr;  // the flow's
    std::shared_ptr<LocalAuthentication> auth;
    ClockService* sessionClock = &timers;    // the battle connection's reconnect timers
    OnlineBattleSession* session = nullptr; // the flow's latest start owns it
    std::vector<State> states;
    std::vector<std::string> errors;
    std::vector<std::string> overlayTexts;
    int completed = 0;
    std::unique_ptr<OtherSeat> other;
    std::unique_ptr<NetworkBot> bot;
    std::unique_ptr<AIBotRandom> local;
    GameClientUI* mirror = nullptr;
    int attaches = 0;      // boards the battle view attached
    int playedAttach = 0;  // the attach the local bot plays on
};

TEST_F(OnlineMatchTest, ARankedMatchRunsFromTheSearchToTheMenuThroughTheBattleServer)
{
    ASSERT_NO_FATAL_FAILURE(StartMatch());
    EXPECT_EQ(Player::BattleServer(), session->Battle()->Connection());
    EXPECT_EQ(overlayTexts, (std::vector<std::string>{NetworkBattleStarter::CONNECTING_TEXT,
                                                      NetworkBattleStarter::WAITING_TEXT}));
    EXPECT_TRUE(Loading::Requests().empty());

    // The local seat plays through Player::BattleServer; the board changes only by the server.
    ASSERT_TRUE(PlayUntil()) << battle->Output();
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(flow->CurrentState(), State::Battle) << "the menu comes back only through CompleteBattle";
    EXPECT_TRUE(bot->WaitForEnd(20000));
    EXPECT_TRUE(bot->Finished());

    flow->CompleteBattle();
    EXPECT_EQ(flow->CurrentState(), State::MainMenu);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Player::BattleServer(), nullptr);
    EXPECT_EQ(states, (std::vector<State>{State::Loading, State::MainMenu, State::FindingMatch,
                                          State::StartingBattle, State::Battle, State::MainMenu}));
    EXPECT_TRUE(errors.empty());

    // The battle server reports the match once.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (RecordedOf(*backend, "match.end").empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(RecordedOf(*backend, "match.end").size(), 1u) << battle->Output();
    EXPECT_EQ(RecordedOf(*backend, "match.start").size(), 1u);
    EXPECT_EQ(RecordedOf(*backend, "match.info").size(), 1u);
}

TEST_F(OnlineMatchTest, AReconnectKeepsTheViewsAndAResyncRebuildsThemAndTheBattleEndsAsOnTheServer)
{
    ASSERT_NO_FATAL_FAILURE(StartMatch());
    ASSERT_TRUE(PlayUntil([&] { return LogLength() >= 6 && !mirror->HasPendingActions() &&
                                       View()->PendingActions().empty(); }))
        << battle->Output();
    Board* before = mirror->GetClientBoard();
    const std::size_t viewsBefore = View()->EntityViews().Size();
    ASSERT_GT(viewsBefore, 0u);
    GameEntityUI* heroView = View()->EntityViews().Find(before->Player1Hero()->NetworkId());
    ASSERT_NE(heroView, nullptr);

    // A forced reconnect with an unchanged log: the same board and the same views.
    CardsNetworkGame::Debug_Reconnect();
    const auto connection = session->Battle()->Connection();
    ASSERT_TRUE(FramesUntil([&] { return connection->GetState() != ServerState::Connected; },
                            std::chrono::seconds(5)));
    ASSERT_TRUE(FramesUntil([&] { return connection->GetState() == ServerState::Connected; }));
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(mirror->GetClientBoard(), before);
    EXPECT_EQ(View()->AttachedBoard(), before);
    EXPECT_EQ(View()->EntityViews().Find(before->Player1Hero()->NetworkId()), heroView);

    // An inconsistency: the battle loop's answer rebuilds the board and its views from the log.
    ASSERT_TRUE(UIBoardStateManager::Resync);
    UIBoardStateManager::Resync();
    EXPECT_EQ(View()->AttachedBoard(), nullptr);
    ASSERT_TRUE(FramesUntil([&] { return View()->AttachedBoard() != nullptr; }));
    EXPECT_NE(View()->EntityViews().Find(mirror->GetClientBoard()->Player1Hero()->NetworkId()), nullptr);
    EXPECT_EQ(flow->CurrentState(), State::Battle);

    // The rebuilt board agrees with the other seat's once both have settled.
    local->BotStartGame(nullptr, CardSide::Player1);
    ASSERT_TRUE(FramesUntil([&] {
        return !mirror->HasPendingActions() && View()->PendingActions().empty() &&
               mirror->GetClientBoard()->BattleQueue.IsEmpty() &&
               mirror->AcceptedMoveCount() == bot->Mirror()->AcceptedMoveCount();
    }));
    bot->Mirror()->WithSettledBoard([&](Board* theirs) {
        ASSERT_NE(theirs, nullptr);
        std::vector<std::string> differences;
        EXPECT_EQ(BoardComparison::Compare(*mirror->GetClientBoard(), *theirs, {BoardComparison::Depth::Debug, true},
                                           &differences),
                  0)
            << (differences.empty() ? "" : differences[0]);
    });

    // The battle goes on to its end by the rules, the local seat played on the rebuilt board.
    ASSERT_TRUE(PlayUntil()) << battle->Output();
    ASSERT_TRUE(bot->WaitForEnd(20000));
    ASSERT_TRUE(mirror->EndOfMatch().has_value());
    ASSERT_TRUE(bot->Mirror()->EndOfMatch().has_value());
    EXPECT_EQ(mirror->EndOfMatch()->winnerId, bot->Mirror()->EndOfMatch()->winnerId);
    EXPECT_EQ(mirror->EndOfMatch()->reason, bot->Mirror()->EndOfMatch()->reason);
    flow->CompleteBattle();
    EXPECT_EQ(completed, 1);
}

// An argument of a recorded backend request; empty when it has none of that name.
std::string RecordedArg(const boost::json::object& request, std::string_view name)
{
    for (const auto& pair : request.at("args").as_array())
        if (pair.as_array().at(0).as_string() == name)
            return std::string(pair.as_array().at(1).as_string());
    return {};
}

// The registry's inbox, with the game time of each pull asked of it.
class TimedInbox final : public IGameMessages {
public:
    TimedInbox(std::shared_ptr<IGameMessages> inner, const Engine& engine) : _inner(std::move(inner)), _engine(engine) {}
    void Pull() override
    {
        pulls.push_back(_engine.Time().Time());
        _inner->Pull();
    }
    std::vector<std::shared_ptr<IGameMessage>> Messages() const override { return _inner->Messages(); }
    void Ack(const std::string& id) override { _inner->Ack(id); }
    EventToken AddOnNewMessage(Listener listener) override { return _inner->AddOnNewMessage(std::move(listener)); }
    void RemoveOnNewMessage(EventToken token) override { _inner->RemoveOnNewMessage(token); }

    std::vector<double> pulls;

private:
    std::shared_ptr<IGameMessages> _inner;
    const Engine& _engine;
};

// The result panel of a ranked match asks the inbox at once and again 2, 5, 9, 14 and 20 s after
// it showed, each pull reaching the backend. Both pads show the rating result the backend put in
// the inbox when the battle server reported the match; a later result for the match, put in the
// inbox 7 s after, comes with the pull at 9 s and replaces it.
TEST_F(OnlineMatchTest, TheResultPanelPullsOnScheduleAndShowsBothRatingsOnceTheMatchResultArrives)
{
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    ServerGameMessages::EnsureRegistered();
    auto inbox = std::make_shared<TimedInbox>(GameContext::Instance().GetShared<IGameMessages>(), *engine);
    GameContext::Instance().Add<IGameMessages>(inbox);
    ASSERT_NO_FATAL_FAILURE(StartMatch(/*menuOpen=*/true));
    const std::string battleToken = Player::BattleServer()->GetBattleId();
    ASSERT_FALSE(battleToken.empty());
    auto panel = [this](const std::string& path) -> SceneObject* {
        for (Scene* scene : engine->Scenes().LoadedScenes())
            for (SceneObject* root : scene->RootObjects())
                if (root->Name() == "BattleComplete")
                    return path.empty() ? root : root->Find(path);
        return nullptr;
    };
    auto text = [&](const std::string& path) {
        SceneObject* object = panel(path);
        ITextComponent* label = object ? object->GetInChildren<ITextComponent>(true) : nullptr;
        return label ? label->Text() : std::string("<none>");
    };
    auto until = [&](double t) { return FramesUntil([&] { return engine->Time().Time() >= t; }); };

    const std::size_t pullsBefore = inbox->pulls.size();
    const std::size_t callsBefore = RecordedOf(*backend, "messages.get").size();
    // The frame the panel shows in, whatever the test does then.
    double shownAt = -1;
    const std::uint64_t watch = VantorMainThreadDispatcher::Instance().CallOnUpdate([&] {
        Board* board = mirror->GetClientBoard();
        if (shownAt < 0 && board && board->IsCompleted() && panel("") && panel("")->ActiveInHierarchy())
            shownAt = engine->Time().Time();
    });
    ASSERT_TRUE(PlayUntil()) << battle->Output();
    ASSERT_TRUE(FramesUntil([&] { return shownAt >= 0; }));
    VantorMainThreadDispatcher::SafeRemoveFromUpdate(watch);

    // The backend settled the match from the battle server's report: both pads show it.
    ASSERT_TRUE(mirror->EndOfMatch().has_value());
    const std::string winner = mirror->EndOfMatch()->winnerId;
    const std::string settledMine = winner.empty() ? "1000" : winner == auth->UserId ? "1016" : "984";
    const std::string settledTheirs = winner.empty() ? "1000" : winner == auth->UserId ? "984" : "1016";
    ASSERT_TRUE(until(shownAt + 7));
    EXPECT_EQ(text("MyScore/Rating"), settledMine);
    EXPECT_EQ(text("EnemyScore/Rating"), settledTheirs);
    // A later result for the match replaces it once a pull brings it.
    const std::string content = R"({"battle_token":")" + battleToken +
                                R"(","delta":40,"rating":1040,"league":1,"games_count":3,)"
                                R"("enemy_delta":-40,"enemy_rating":960,"enemy_league":1})";
    boost::json::array result{boost::json::object{{"id", "r1"}, {"type", "match_result"}, {"content", content}}};
    HttpGet(backend->Url("/_test/messages?user=" + auth->UserId +
                         "&messages=" + HttpClient::Escape(boost::json::serialize(result))));
    ASSERT_TRUE(until(shownAt + 8.9));
    EXPECT_EQ(text("MyScore/Rating"), settledMine) << "not before the pull at 9 s";
    ASSERT_TRUE(FramesUntil([&] { return text("MyScore/Rating") != settledMine; }));
    EXPECT_LT(engine->Time().Time(), shownAt + 12) << "with the pull at 9 s";
    EXPECT_EQ(text("MyScore/Rating"), "1040");
    EXPECT_EQ(text("MyScore/Delta"), "+40");
    EXPECT_EQ(text("EnemyScore/Rating"), "960");
    EXPECT_EQ(text("EnemyScore/Delta"), "-40");

    ASSERT_TRUE(until(shownAt + 26));
    std::vector<double> after;
    for (std::size_t i = pullsBefore; i < inbox->pulls.size(); ++i)
        after.push_back(inbox->pulls[i] - shownAt);
    const double expected[] = {0, 2, 5, 9, 14, 20};
    ASSERT_EQ(after.size(), std::size(expected)) << testing::PrintToString(after);
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_NEAR(after[i], expected[i], 0.05) << "pull " << i;
    EXPECT_TRUE(FramesUntil([&] { return RecordedOf(*backend, "messages.get").size() >= callsBefore + 6; }));
    EXPECT_EQ(RecordedOf(*backend, "messages.get").size(), callsBefore + 6) << "each pull reached the backend";
    EXPECT_EQ(text("MyScore/Rating"), "1040") << "the result is kept";
}

// The moves the match has seen when the local player gives up: none (the mulligan still
// open on the local seat) or a few into the battle.
class OnlineSurrenderTest : public OnlineMatchTest, public ::testing::WithParamInterface<int> {};

TEST_P(OnlineSurrenderTest, ASurrenderOnTheBattleConnectionEndsTheMatchOnTheServerForBothSeats)
{
    ASSERT_NO_FATAL_FAILURE(StartMatch());
    if (GetParam() > 0) {
        ASSERT_TRUE(PlayUntil([&] { return LogLength() >= GetParam(); })) << battle->Output();
    }
    ASSERT_FALSE(BattleOver());

    // What the settings popup's surrender does in a battle.
    if (local)
        local->BotStartGame(nullptr, CardSide::Player1);
    Player::BattleServer()->Surrender(nullptr);
    ASSERT_TRUE(FramesUntil([&] { return BattleOver(); })) << battle->Output();
    ASSERT_TRUE(bot->WaitForEnd(20000));
    ASSERT_TRUE(mirror->EndOfMatch().has_value());
    EXPECT_EQ(mirror->EndOfMatch()->reason, "Surrender");
    EXPECT_EQ(mirror->EndOfMatch()->winnerId, other->userId);
    ASSERT_TRUE(bot->Mirror()->EndOfMatch().has_value());
    EXPECT_EQ(bot->Mirror()->EndOfMatch()->reason, "Surrender");
    EXPECT_EQ(bot->Mirror()->EndOfMatch()->winnerId, other->userId);
    EXPECT_TRUE(bot->GetResult().won);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (RecordedOf(*backend, "match.end").empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto reports = RecordedOf(*backend, "match.end");
    ASSERT_EQ(reports.size(), 1u) << battle->Output();
    EXPECT_EQ(RecordedArg(reports[0], "reason"), "Surrender");
    flow->CompleteBattle();
    EXPECT_EQ(flow->CurrentState(), State::MainMenu);
    EXPECT_EQ(completed, 1);
}

INSTANTIATE_TEST_SUITE_P(MovesBefore, OnlineSurrenderTest, ::testing::Values(0, 3));

class OnlineMatchThroughProxyTest : public OnlineMatchTest {
protected:
    bool ThroughProxy() const override { return true; }
};

TEST_F(OnlineMatchThroughProxyTest, ALinkCutForThreeSecondsMidTurnRejoinsAndLosesNoMove)
{
    ASSERT_NO_FATAL_FAILURE(StartMatch());
    ASSERT_TRUE(PlayUntil([&] { return LogLength() >= 4; })) << battle->Output();
    ASSERT_FALSE(BattleOver());
    const auto connection = session->Battle()->Connection();
    ASSERT_EQ(connection->GetState(), ServerState::Connected);

    proxy->RefuseFor(std::chrono::seconds(3));
    ASSERT_TRUE(proxy->Cut());
    const auto cutAt = std::chrono::steady_clock::now();
    // The bot on the other seat goes on playing while the client is away.
    ASSERT_TRUE(PlayUntil([&] { return connection->GetState() != ServerState::Connected; }, std::chrono::seconds(5)));
    // A connect the proxy still refuses completes in the kernel before the proxy resets it, so
    // the client may read Connected for a moment: wait for a link the proxy let through.
    ASSERT_TRUE(PlayUntil([&] { return connection->GetState() == ServerState::Connected && proxy->GetCounts().open > 0; },
                          std::chrono::seconds(20)));
    EXPECT_GE(std::chrono::steady_clock::now() - cutAt, std::chrono::seconds(3));
    EXPECT_EQ(flow->CurrentState(), State::Battle);

    ASSERT_TRUE(PlayUntil()) << battle->Output();
    ASSERT_TRUE(bot->WaitForEnd(20000));
    Board* mine = mirror->GetClientBoard();
    ASSERT_TRUE(mirror->EndOfMatch().has_value());
    ASSERT_TRUE(bot->Mirror()->EndOfMatch().has_value());
    EXPECT_EQ(mirror->EndOfMatch()->winnerId, bot->Mirror()->EndOfMatch()->winnerId);
    EXPECT_EQ(mirror->EndOfMatch()->reason, bot->Mirror()->EndOfMatch()->reason);
    const int mineLog = LogLength();
    bot->Mirror()->WithSettledBoard([&](Board* theirs) {
        ASSERT_NE(theirs, nullptr);
        ASSERT_TRUE(theirs->IsCompleted());
        std::vector<std::string> differences;
        EXPECT_EQ(BoardComparison::Compare(*mine, *theirs, {BoardComparison::Depth::Debug, true}, &differences), 0)
            << (differences.empty() ? "" : differences[0]);
    });
    EXPECT_EQ(mineLog, bot->Mirror()->AcceptedMoveCount()) << "every move of the server reached the client";
    EXPECT_GE(proxy->GetCounts().accepted, 2);
    flow->CompleteBattle();
    EXPECT_EQ(completed, 1);
}

TEST_F(OnlineMatchTest, AStartWhoseServerNeverAnswersGivesUpWithTheDisconnectErrorAndBackToTheMenu)
{
    // Nobody listens on the port; the reconnect loop runs on a clock the test moves.
    int port = 0;
    {
        boost::asio::io_context probe;
        boost::asio::ip::tcp::acceptor acceptor(probe, {boost::asio::ip::make_address("127.0.0.1"), 0});
        port = acceptor.local_endpoint().port();
    }
    FakeClock clock;
    ClockService reconnectTimers(clock, ClockService::Threading::Manual);
    sessionClock = &reconnectTimers;
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    MatchInfoData match;
    match.token = "m-silent";
    match.server = "127.0.0.1:" + std::to_string(port);
    flow->StartMMBattle(MatchMakingResult{"m-silent", "", "enemy-1"}, match);
    EXPECT_EQ(flow->CurrentState(), State::StartingBattle);
    EXPECT_EQ(Loading::Requests().back().text, NetworkBattleStarter::CONNECTING_TEXT);
    for (int i = 0; i < 2000 && flow->CurrentState() == State::StartingBattle; ++i) {
        clock.AdvanceSeconds(1);
        reconnectTimers.RunPass();
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(flow->CurrentState(), State::MainMenu);
    EXPECT_GE(session->Battle()->Connection()->ReconnectCount(), CardsTcpClient::RECONNECT_COUNT);
    EXPECT_EQ(errors, (std::vector<std::string>{"DisconnectError"}));
    EXPECT_TRUE(Loading::Requests().empty());
    EXPECT_EQ(Player::BattleServer(), nullptr);
    EXPECT_TRUE(RecordedOf(*backend, "match.info").empty()) << "predefined match data makes no backend call";
    EXPECT_EQ(completed, 0);
    flow.reset(); // before the clock its session's connection runs on
}

TEST_F(OnlineMatchTest, AMatchTheServerEndsBeforeTheBattleBeganShowsTheDisconnectAndReturnsToTheMenu)
{
    // A battle server that takes the join and ends the match at once: the connection is closed
    // for good before any battle was shown.
    boost::asio::thread_pool peerIo{1};
    const auto peer = TestBattlePeer::Start(peerIo.get_executor());
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    MatchInfoData match;
    match.token = "m-ended";
    match.server = peer->Address();
    flow->StartMMBattle(MatchMakingResult{"m-ended", "", "enemy-1"}, match);
    ASSERT_TRUE(FramesUntil([&] { return peer->FramesOf("joingame").size() == 1; }));
    peer->Send("gamecomplete", GameDataSerialization::GameCompleteData("enemy-1", "Disconnect"));
    ASSERT_TRUE(FramesUntil([&] { return flow->CurrentState() != State::StartingBattle; }));
    EXPECT_EQ(flow->CurrentState(), State::MainMenu);
    EXPECT_EQ(errors, (std::vector<std::string>{"DisconnectError"}));
    EXPECT_TRUE(Loading::Requests().empty());
    EXPECT_EQ(Player::BattleServer(), nullptr);
    EXPECT_EQ(completed, 0);
    flow.reset();
    peer->Stop();
    peerIo.join();
}

TEST_F(OnlineMatchTest, TheOptimisticSessionShowsEveryMoveOnceAndEndsAsTheServer)
{
    // Two seats paired by the backend's matchmaking: this process takes the first with the
    // optimistic session (its own moves shown at once, the server's echo of them dropped), a
    // network bot the second.
    ASSERT_NO_FATAL_FAILURE(OpenMenu());
    OtherSeat mine(*backend, "online-optimistic-1");
    other = std::make_unique<OtherSeat>(*backend, "online-optimistic-2");
    ASSERT_TRUE(FramesUntil([&] {
        mine.Update();
        other->Update();
        return !mine.matchToken.empty() && !other->matchToken.empty();
    }));
    MatchInfoData match;
    match.token = mine.matchToken;
    match.server = battleAddress;
    const auto deck = FirstPlayableDeck();
    for (const auto& card : deck->Cards())
        match.deck.push_back(card->Description()->uniqueKind);
    Player::MyData().SetId(mine.userId);
    int started = 0;
    int ended = 0;
    CardsNetworkGame::StartNoWait(CardsNetworkGame::Host{*engine, *sessionClock, io.get_executor()}, mine.userId,
                                  match, [&] { ++started; }, [&] { ++ended; });
    const auto optimistic = std::dynamic_pointer_cast<CardsNetworkGameNoWait>(Player::BattleServer());
    ASSERT_NE(optimistic, nullptr);
    EXPECT_EQ(CardsNetworkGame::TcpClient(), optimistic->Remote());
    bot = std::make_unique<NetworkBot>(timers, io.get_executor(), 0);
    bot->Start(other->userId, battleAddress, other->matchToken, FirstPlayableDeck(), "Bot");
    mirror = &optimistic->GameClient();
    ASSERT_TRUE(FramesUntil([&] { return started == 1; })) << battle->Output();

    ASSERT_TRUE(PlayUntil()) << battle->Output();
    ASSERT_TRUE(bot->WaitForEnd(20000));
    EXPECT_EQ(ended, 1);
    ASSERT_TRUE(mirror->EndOfMatch().has_value());
    ASSERT_TRUE(bot->Mirror()->EndOfMatch().has_value());
    EXPECT_EQ(mirror->EndOfMatch()->winnerId, bot->Mirror()->EndOfMatch()->winnerId);
    EXPECT_EQ(mirror->EndOfMatch()->reason, bot->Mirror()->EndOfMatch()->reason);
    // Every move of the match on the shown board exactly once: the local seat's own at once,
    // the opponent's from the server.
    EXPECT_EQ(LogLength(), bot->Mirror()->AcceptedMoveCount());
    Board* shown = mirror->GetClientBoard();
    bot->Mirror()->WithSettledBoard([&](Board* theirs) {
        ASSERT_NE(theirs, nullptr);
        std::vector<std::string> differences;
        EXPECT_EQ(BoardComparison::Compare(*shown, *theirs, {BoardComparison::Depth::Debug, true}, &differences), 0)
            << (differences.empty() ? "" : differences[0]);
    });
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(flow->CurrentState(), State::MainMenu) << "the optimistic session is not the flow's";
}

} // namespace
} // namespace qel
