/*
 * Drives CardsTcpClient over real loopback sockets against a scripted peer and checks what reaches
 * the mirror, the request callbacks and the log. Socket work runs on a two-thread pool, so tests
 * poll with Eventually for its effects, while the reconnect loop moves only when a test advances
 * the fake clock and runs a pass. A typical reconnect test joins, lets the peer break the
 * connection, waits until the reconnect step is armed, steps the clock and then looks for the next
 * join. Stepping before the step is armed would spend the clock time on nothing.
 */
#include "net/client/CardsTcpClient.h"

#include "foundation/async/IServerCallResult.h"
#include "foundation/async/VantorMainThreadDispatcher.h"
#include "foundation/core/GameErrors.h"
#include "foundation/support/LogCapture.h"
#include "foundation/time/ClockService.h"
#include "foundation/time/FakeClock.h"
#include "net/support/Eventually.h"
#include "net/support/TestBattlePeer.h"
#include "rules/board/PlayerData.h"
#include "rules/protocol/GameClientBase.h"
#include "rules/protocol/IClientInterface.h"
#include "rules/protocol/RestoreLog.h"

#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <gtest/gtest.h>

#include <limits>

#include <any>
#include <atomic>
#include <stdexcept>
#include <mutex>
#include <string>
#include <vector>

namespace qel {
namespace {

using namespace GameDataSerialization;
using namespace std::chrono_literals;
using test::Eventually;

// A mirror that writes down each call it receives.
class RecordingMirror final : public IClientInterface {
public:
    // The tests look only at recorded calls, so this mirror has no board to offer.
    Board* GetClientBoard() override { return nullptr; }
    void GameStart(int index, int firstPlayerIndex, std::shared_ptr<DeckCardList>, std::shared_ptr<DeckCardList>,
                   std::int64_t seed, int turnNum, int timeLeft, const RestoreLog* restoreLog) override
    {
        // The last number is the length of the restore log, or -1 when none was passed, which
        // keeps a missing log apart from an empty one.
        Add("GameStart " + std::to_string(index) + " " + std::to_string(firstPlayerIndex) + " " +
            std::to_string(seed) + " " + std::to_string(turnNum) + " " + std::to_string(timeLeft) + " " +
            std::to_string(restoreLog ? restoreLog->LogLength() : -1));
    }
    void Mulligan(const std::string& heroId, const std::string& cardId) override
    {
        Add("Mulligan " + heroId + "|" + cardId);
    }
    void StartTurn(int turnNum) override { Add("StartTurn " + std::to_string(turnNum)); }
    void TurnTime(int turnNum, int seconds) override
    {
        Add("TurnTime " + std::to_string(turnNum) + " " + std::to_string(seconds));
    }
    void GameEnd(const std::string& winnerId, const std::string& reason) override
    {
        Add("GameEnd " + winnerId + " " + reason);
    }
    void PlayCard(const std::string& cardId, const std::string& targetId) override
    {
        Add("PlayCard " + cardId + "|" + targetId);
    }
    void MatchReady(const std::string& token) override { Add("MatchReady " + token); }
    void UserMessage(const std::string& heroId, const std::string& message) override
    {
        Add("UserMessage " + heroId + " " + message);
    }

    // Called by the client's threads and by RecordingResult, so that calls and answers share one
    // ordered list.
    void Add(std::string call)
    {
        std::lock_guard lock(mutex);
        calls.push_back(std::move(call));
    }
    // Returns a copy made under the lock, so a test can compare it while further calls arrive.
    std::vector<std::string> Calls()
    {
        std::lock_guard lock(mutex);
        return calls;
    }

    std::mutex mutex;
    std::vector<std::string> calls;
};

// A request callback that keeps every answer, and writes it into the mirror's call list too,
// so a test sees the order of mirror calls and answers.
class RecordingResult final : public IServerCallResult {
public:
    explicit RecordingResult(RecordingMirror* mirror = nullptr) : _mirror(mirror) {}
    void OnServerCall(const std::any& resultData) override
    {
        // Stays "answer:none" for an empty result and also for a type not tested below.
        std::string text = "answer:none";
        // The pointer form of any_cast gives null on another type instead of throwing, and it
        // matches the exact stored type only.
        if (const auto* error = std::any_cast<GameError>(&resultData)) text = "answer:" + error->Code();
        else if (std::any_cast<PingData>(&resultData)) text = "answer:PingData";
        else if (std::any_cast<UserMessageData>(&resultData)) text = "answer:UserMessageData";
        {
            // The block ends before the mirror is called, so this mutex and the mirror's are never
            // held together.
            std::lock_guard lock(_mutex);
            _answers.push_back(text);
        }
        if (_mirror) _mirror->Add(text);
    }
    std::vector<std::string> Answers()
    {
        std::lock_guard lock(_mutex);
        return _answers;
    }

private:
    // Not owned and may be null; a mirror that is given must outlive the answers.
    RecordingMirror* _mirror;
    std::mutex _mutex;
    std::vector<std::string> _answers;
};

// A request callback that fails on every answer, as a faulty owner's callback would.
class ThrowingResult final : public IServerCallResult {
public:
    void OnServerCall(const std::any&) override
    {
        // Counted before the throw, so a test can tell that the callback was reached and how
        // often.
        ++calls;
        throw std::runtime_error("callback failed");
    }
    // Raised on whichever thread delivers the answer and read by the test thread.
    std::atomic<int> calls{0};
};

// A server end that accepts connections and then neither reads nor closes them, like a peer that
// has hung: a close from the client side is never answered. Its socket work holds its state, so
// the peer can go away while an accept is pending.
class SilentPeer {
public:
    explicit SilentPeer(boost::asio::any_io_executor io) : _state(std::make_shared<State>(io)) { Accept(_state); }
    ~SilentPeer()
    {
        // The close is posted to the acceptor's strand, where the accept handlers run. The copied
        // pointer keeps the state alive until then, and closing makes the pending accept finish
        // with an error, which releases its own hold on the state.
        boost::asio::post(_state->acceptor.get_executor(), [state = _state] {
            boost::system::error_code ec;
            state->acceptor.close(ec);
            std::lock_guard lock(state->mutex);
            state->sockets.clear();
        });
    }
    SilentPeer(const SilentPeer&) = delete;
    SilentPeer& operator=(const SilentPeer&) = delete;

    std::string Address() const { return "127.0.0.1:" + std::to_string(_state->port); }
    // Counts the connections accepted so far. Sockets stay in the list after the client has given
    // up on them, so the number does not fall during a test.
    int Accepted() const
    {
        std::lock_guard lock(_state->mutex);
        return static_cast<int>(_state->sockets.size());
    }

private:
    struct State {
        // Port 0 lets the system choose a free port; the real number is read back from the
        // acceptor.
        explicit State(boost::asio::any_io_executor io)
            : acceptor(boost::asio::make_strand(io), {boost::asio::ip::make_address("127.0.0.1"), 0}),
              port(acceptor.local_endpoint().port())
        {
        }
        // Declared before port, whose initialiser reads from it.
        boost::asio::ip::tcp::acceptor acceptor;
        const int port;
        mutable std::mutex mutex;
        std::vector<boost::asio::ip::tcp::socket> sockets;  // guarded by mutex
    };

    // Accepts one connection and then calls itself for the next. It is static and works on the
    // shared state, so a handler never touches a SilentPeer that is already gone.
    static void Accept(const std::shared_ptr<State>& state)
    {
        state->acceptor.async_accept(
            [state](const boost::system::error_code& ec, boost::asio::ip::tcp::socket socket) {
                // Closing the acceptor arrives here as an error and ends the chain.
                if (ec) return;
                {
                    std::lock_guard lock(state->mutex);
                    // Keeping the socket holds the connection open; letting it go out of scope
                    // would close it and the peer would no longer seem hung.
                    state->sockets.push_back(std::move(socket));
                }
                Accept(state);
            });
    }

    std::shared_ptr<State> _state;
};

// Gives each test a fresh peer, client, clock and mirror. The client is created with false as its
// first argument, and mirror calls then arrive without a dispatcher; tests that pass true have to
// pump one.
class CardsTcpClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        peer = test::TestBattlePeer::Start(pool.get_executor());
        client = CardsTcpClient::Create(false, clocks, pool.get_executor());
        client->Setup(&mirror);
    }
    void TearDown() override
    {
        // The client and the peer are shut down before the pool is joined, because join waits for
        // outstanding work and open connections would keep some pending.
        client->Dispose();
        peer->Stop();
        client.reset();
        pool.join();
    }

    // Returns once the peer has read the join, which takes request number 1. The ASSERT inside
    // leaves only this helper, so after a failure the calling test still runs on.
    void ConnectAndJoin()
    {
        client->Connect("p1", peer->Address(), "match-token");
        ASSERT_TRUE(Eventually([&] { return peer->FramesOf("joingame").size() == 1; }));
    }
    // A port on which nothing listens any more.
    std::string RefusedAddress()
    {
        // Starting a peer obtains a real port from the system, and stopping it leaves an address
        // where connecting is refused quickly.
        auto closed = test::TestBattlePeer::Start(pool.get_executor());
        closed->Stop();
        return closed->Address();
    }
    // After a loss the client arms its reconnect step on an I/O thread, just after it logs the
    // loss and fails the waiting requests: a test that saw those steps the clock only once this holds.
    bool ReconnectStepArmed()
    {
        // The clock service knows of no call until the loop has scheduled its step.
        return Eventually([&] { return clocks.KnownCallCount() > 0; });
    }
    // One reconnect step of the loop: two seconds on the fake clock.
    void NextReconnectStep()
    {
        // Moving the clock runs nothing by itself: the service is in manual mode, so the due step
        // runs inside RunPass on the calling thread.
        clock.AdvanceMilliseconds(2000);
        clocks.RunPass();
    }
    std::size_t LinesWith(const std::string& part)
    {
        std::size_t n = 0;
        // Adds one per matching line, however often the text occurs in that line.
        for (const auto& line : logs.Lines()) n += line.text.find(part) != std::string::npos;
        return n;
    }

    test::LogLinesCapture logs;
    // Declared before the peer and the client, which run on its executor, so it is destroyed after
    // them.
    boost::asio::thread_pool pool{2};
    FakeClock clock;
    // Takes the fake clock as its time source, so the clock has to be declared before it.
    ClockService clocks{clock, ClockService::Threading::Manual};
    std::shared_ptr<test::TestBattlePeer> peer;
    std::shared_ptr<CardsTcpClient> client;
    RecordingMirror mirror;
};

TEST_F(CardsTcpClientTest, JoinsOnEveryConnectionAndNumbersRequestsAcrossReconnects)
{
    ConnectAndJoin();
    const auto join = SerializationUtils::Deserialize<PlayerJoinData>(peer->FramesOf("joingame")[0].payload);
    EXPECT_EQ(join->id, 1);
    EXPECT_EQ(join->playerId, "p1");
    EXPECT_EQ(join->token, "match-token");
    EXPECT_EQ(client->GetState(), ServerState::Connected);

    auto endTurn = std::make_shared<RecordingResult>();
    client->EndTurn(3, endTurn);
    ASSERT_TRUE(Eventually([&] { return peer->FramesOf("endturn").size() == 1; }));
    // The join took number 1, so the first request is 2.
    EXPECT_EQ(peer->FramesOf("endturn")[0].Id(), 2);

    peer->DropLatest();  // the server side breaks the connection
    ASSERT_TRUE(Eventually([&] { return endTurn->Answers().size() == 1; }));
    EXPECT_EQ(endTurn->Answers()[0], "answer:DisconnectError");
    EXPECT_EQ(client->GetState(), ServerState::Disconnected);

    ASSERT_TRUE(ReconnectStepArmed());
    NextReconnectStep();
    ASSERT_TRUE(Eventually([&] { return peer->FramesOf("joingame").size() == 2; }));
    // The count goes on over the new connection: the second join is 3 and the surrender below 4.
    // Starting again at 1 would let an old number stand for two requests.
    EXPECT_EQ(peer->FramesOf("joingame")[1].Id(), 3);
    EXPECT_EQ(peer->FramesOf("joingame")[1].connection, 2);
    EXPECT_TRUE(Eventually([&] { return client->GetState() == ServerState::Connected; }));
    // A null callback is allowed: the request is sent and its answer is reported to nobody.
    client->Surrender(nullptr);
    ASSERT_TRUE(Eventually([&] { return peer->FramesOf("surrender").size() == 1; }));
    EXPECT_EQ(peer->FramesOf("surrender")[0].Id(), 4);
}

TEST_F(CardsTcpClientTest, MatchesAnswersByNumberAndShowsOnlyAcceptedMovesToTheMirror)
{
    ConnectAndJoin();
    auto refused = std::make_shared<RecordingResult>(&mirror);
    auto accepted = std::make_shared<RecordingResult>(&mirror);
    auto ping = std::make_shared<RecordingResult>(&mirror);
    client->SendUserMessage("hello", nullptr);  // 2
    client->EndTurn(1, refused);    // 3
    client->EndTurn(1, accepted);   // 4
    client->SendPingRequest(ping);  // 5
    // Five frames are the join and the four requests, so numbers 2 to 5 are all in use before the
    // answers start.
    ASSERT_TRUE(Eventually([&] { return peer->Frames().size() == 5; }));

    // Numbers the server uses for its own messages complete nothing.
    for (int id : {-1, 0}) {
        // Both messages still reach the mirror as opponent moves, which gives the two PlayCard
        // 2_Card_1 entries at the head of the list.
        CardPlayData other("2_Card_1", "");
        other.id = id;
        peer->Send("card", other);
    }
    // A filled error text marks a refusal: request 3 is answered with that error and the mirror
    // sees no move. The request was an EndTurn and the reply is a "card", so the number alone
    // pairs them.
    CardPlayData refusal("1_Card_2", "2_Tower_0", "PlayError::NotEnoughManaError");
    refusal.id = 3;
    peer->Send("card", refusal);
    // Without an error the same move is accepted: the mirror plays it first and request 4 is
    // answered after that.
    CardPlayData echo("1_Card_2", "2_Tower_0");
    echo.id = 4;
    peer->Send("card", echo);
    PingData pong;
    pong.id = 5;
    pong.queueTime = 7;
    peer->Send("ping", pong);

    // The ping reply was sent last on one ordered connection, so its answer means that the earlier
    // frames have been handled.
    ASSERT_TRUE(Eventually([&] { return ping->Answers().size() == 1; }));
    EXPECT_EQ(mirror.Calls(), (std::vector<std::string>{"PlayCard 2_Card_1|", "PlayCard 2_Card_1|",
                                                         "answer:PlayError::NotEnoughManaError",
                                                         "PlayCard 1_Card_2|2_Tower_0", "answer:none",
                                                         "answer:PingData"}));
    EXPECT_EQ(refused->Answers().size(), 1u);
    EXPECT_EQ(accepted->Answers().size(), 1u);
}

TEST_F(CardsTcpClientTest, TurnsEachServerMessageIntoItsMirrorCall)
{
    ConnectAndJoin();
    GameStateData state;
    state.startData.index = 1;
    state.startData.firstPlayer = 0;
    state.startData.seed = 42;
    state.turnNum = 3;
    state.timeLeft = 17;
    // One entry, which the mirror reports as the final 1 in "GameStart 1 0 42 3 17 1".
    state.restoreLog = {"turn"};
    state.turnTime = 45;
    // Ending turn 5 starts turn 6, so the next turn's 35 seconds are announced as "TurnTime 6 35"
    // ahead of "StartTurn 6".
    TurnEndData timed(5);
    timed.nextTurnTime = 35;
    UserMessageData stranger("hi");
    stranger.playerId = "nobody";
    peer->Send("matchready", PlayerJoinData("token-2", ""));
    peer->Send("ready", state);
    peer->Send("mulligan", MulliganData("1_Hero_0", "1_Card_3"));
    // An empty payload is valid for this command and becomes a Mulligan call with two empty ids.
    peer->SendRaw("endmulligan", {});
    peer->Send("endturn", TurnEndData(4));  // an authority that sends no turn length
    peer->Send("endturn", timed);
    // A message from a player the match does not know causes no mirror call; neither do the two
    // raw messages that follow.
    peer->Send("usermessage", stranger);
    peer->SendRaw("srverror", {});
    peer->SendRaw("nosuchcommand", {1, 2});
    // Sent last because it closes the client, which would handle nothing after it.
    peer->Send("gamecomplete", GameCompleteData("p2", "Surrender"));
    // Ten messages give nine calls: three of them give none, while "ready" and the timed "endturn"
    // give two each.
    ASSERT_TRUE(Eventually([&] { return mirror.Calls().size() == 9; }));
    EXPECT_EQ(mirror.Calls(),
              (std::vector<std::string>{"MatchReady token-2", "TurnTime 3 45", "GameStart 1 0 42 3 17 1",
                                        "Mulligan 1_Hero_0|1_Card_3", "Mulligan |", "StartTurn 5", "TurnTime 6 35",
                                        "StartTurn 6", "GameEnd p2 Surrender"}));
    EXPECT_EQ(client->GetBattleId(), "token-2");
    EXPECT_TRUE(logs.Contains("unknown command ignored"));
}

TEST_F(CardsTcpClientTest, GameCompleteClosesForGoodAndFailsRequestsAsClosed)
{
    ConnectAndJoin();
    auto surrender = std::make_shared<RecordingResult>();
    client->Surrender(surrender);
    peer->Send("gamecomplete", GameCompleteData("p2", "Surrender"));
    ASSERT_TRUE(Eventually([&] { return surrender->Answers().size() == 1; }));
    // The end of the game is final, so the waiting request gets ConnectionClosedError and not the
    // DisconnectError of a loss that will be repaired.
    EXPECT_EQ(surrender->Answers()[0], "answer:ConnectionClosedError");
    EXPECT_EQ(client->GetState(), ServerState::Closed);

    auto late = std::make_shared<RecordingResult>();
    client->EndTurn(2, late);
    // Checked without polling, because a closed client answers a new request before EndTurn
    // returns.
    ASSERT_EQ(late->Answers().size(), 1u);
    EXPECT_EQ(late->Answers()[0], "answer:ConnectionClosedError");

    for (int i = 0; i < 3; ++i) NextReconnectStep();
    // Real time, so that a connection attempt made by mistake could still reach the peer before
    // the count is read.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(peer->Accepted(), 1) << "no reconnection after the game ended";
}

TEST_F(CardsTcpClientTest, AnUnreadableMessageResynchronisesThroughTheReconnectPath)
{
    ConnectAndJoin();
    auto waiting = std::make_shared<RecordingResult>();
    client->EndTurn(1, waiting);
    // Each payload fails at another stage: unpacking, reading the record, a missing record, and
    // turn numbers out of range. The largest 32-bit value, 2147483647, has no successor to start
    // as the next turn.
    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> broken = {
        {"card", {1, 2, 3, 4, 5}},                  // no packed text
        {"ready", QelUtilities::Zip("[1,2]")},      // no record
        {"endturn", {}},                            // no record at all
        // a turn number whose next turn cannot be counted, or none that ever was
        {"endturn", SerializationUtils::Serialize(TurnEndData(std::numeric_limits<std::int32_t>::max()))},
        {"endturn", SerializationUtils::Serialize(TurnEndData(-1))},
    };
    int joins = 1;
    for (const auto& [command, payload] : broken) {
        peer->SendRaw(command, payload);
        ASSERT_TRUE(Eventually([&] { return client->GetState() == ServerState::Disconnected; })) << command;
        ASSERT_TRUE(ReconnectStepArmed()) << command;
        NextReconnectStep();
        ++joins;
        // The join count has to grow by one for each broken message, which shows that every round
        // used a new connection.
        ASSERT_TRUE(Eventually([&] { return static_cast<int>(peer->FramesOf("joingame").size()) == joins; }))
            << command;
        ASSERT_TRUE(Eventually([&] { return client->GetState() == ServerState::Connected; }));
    }
    // Exactly one answer: the first loss fails the request, and the four later ones must not
    // answer it again.
    EXPECT_EQ(waiting->Answers(), std::vector<std::string>{"answer:DisconnectError"});
    EXPECT_EQ(LinesWith("resynchronising"), broken.size());
    // A message that cannot be read must leave the mirror untouched, not half applied.
    EXPECT_TRUE(mirror.Calls().empty());
}

TEST_F(CardsTcpClientTest, ReconnectsEveryTwoSecondsAndGivesUpOnceAfterAHundredAttempts)
{
    int failures = 0;
    client->OnReconnectFailed.Subscribe([&] { ++failures; });
    client->Connect("p1", RefusedAddress(), "t");
    // Counts finished attempts by their log line. The first Connect writes one too, so after
    // reconnect attempt n the total is n + 1.
    auto attemptsEnded = [&] { return LinesWith("disconnected from remote server Error"); };
    ASSERT_TRUE(Eventually([&] { return attemptsEnded() == 1; }));
    ASSERT_TRUE(ReconnectStepArmed());

    // One millisecond short of the two-second step; the single millisecond added below makes it
    // due.
    clock.AdvanceMilliseconds(1999);
    clocks.RunPass();
    EXPECT_EQ(client->ReconnectCount(), 0) << "not before two seconds";
    clock.AdvanceMilliseconds(1);
    clocks.RunPass();
    EXPECT_EQ(client->ReconnectCount(), 1);
    ASSERT_TRUE(Eventually([&] { return attemptsEnded() == 2; }));
    for (int attempt = 2; attempt <= CardsTcpClient::RECONNECT_COUNT; ++attempt) {
        NextReconnectStep();
        ASSERT_EQ(client->ReconnectCount(), attempt);
        // Waits until the attempt has failed before stepping again, since a step that finds the
        // old connection still open makes no attempt and the count would fall behind.
        ASSERT_TRUE(Eventually([&] { return attemptsEnded() == static_cast<std::size_t>(attempt + 1); }));
    }
    EXPECT_EQ(failures, 0);
    // The limit itself is not yet a failure: the event comes with the step after the last allowed
    // attempt, and further steps must not raise it again.
    NextReconnectStep();
    EXPECT_EQ(failures, 1);
    for (int i = 0; i < 3; ++i) NextReconnectStep();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(client->ReconnectCount(), CardsTcpClient::RECONNECT_COUNT);
    bool fatal = false;
    for (const auto& line : logs.Lines())
        fatal = fatal || (line.text == "CardsTcpClient: reconnect failed" && line.severity == Log::Severity::Fatal);
    EXPECT_TRUE(fatal);
}

TEST_F(CardsTcpClientTest, DisposeEndsTheReconnectLoopWithoutAnotherAttempt)
{
    ConnectAndJoin();
    int failures = 0;
    client->OnReconnectFailed.Subscribe([&] { ++failures; });
    peer->DropLatest();
    ASSERT_TRUE(Eventually([&] { return client->GetState() == ServerState::Disconnected; }));
    ASSERT_TRUE(ReconnectStepArmed());
    // Disposed while a reconnect step is already scheduled, so the steps below find the loop due
    // but must not connect.
    client->Dispose();
    NextReconnectStep();
    NextReconnectStep();
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(client->ReconnectCount(), 0);
    // The one connection is the original one.
    EXPECT_EQ(peer->Accepted(), 1);
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(logs.Contains("CardsTcpClient: reconnect loop completed 0 false false"));
}

TEST_F(CardsTcpClientTest, MakesNoAttemptWhileTheApplicationIsPaused)
{
    VantorMainThreadDispatcher dispatcher;
    // True as the first argument sends mirror calls through the main thread dispatcher, so nothing
    // reaches the mirror until Update runs.
    auto handedOff = CardsTcpClient::Create(true, clocks, pool.get_executor());
    handedOff->Setup(&mirror);
    handedOff->Connect("p1", peer->Address(), "t");
    ASSERT_TRUE(Eventually([&] { return peer->FramesOf("joingame").size() == 1; }));
    peer->Send("matchready", PlayerJoinData("tk", ""));
    ASSERT_TRUE(Eventually([&] {
        // Pumped inside the poll because the message arrives at an unknown moment, possibly after
        // an earlier Update.
        dispatcher.Update();  // messages reach the mirror on the main thread only
        return mirror.Calls().size() == 1;
    }));

    dispatcher.OnApplicationPause(true);
    peer->DropLatest();
    ASSERT_TRUE(Eventually([&] { return handedOff->GetState() == ServerState::Disconnected; }));
    ASSERT_TRUE(ReconnectStepArmed());
    for (int i = 0; i < 3; ++i) NextReconnectStep();
    // Steps that fall due during the pause neither connect nor use up an attempt.
    EXPECT_EQ(handedOff->ReconnectCount(), 0);
    dispatcher.OnApplicationPause(false);
    // One step is enough after the pause, which shows that the loop kept running and only skipped
    // its attempts.
    NextReconnectStep();
    EXPECT_TRUE(Eventually([&] { return peer->FramesOf("joingame").size() == 2; }));
    handedOff->Dispose();
    dispatcher.Update();
}

TEST_F(CardsTcpClientTest, ReconnectFailsTheWaitingRequestsAndRejoinsTwoSecondsLater)
{
    ConnectAndJoin();
    auto waiting = std::make_shared<RecordingResult>();
    client->EndTurn(1, waiting);
    ASSERT_TRUE(Eventually([&] { return peer->FramesOf("endturn").size() == 1; }));
    // Called on a healthy connection: the client drops it itself and then follows the same path as
    // after a loss.
    client->Reconnect();
    ASSERT_TRUE(Eventually([&] { return waiting->Answers().size() == 1; }));
    EXPECT_EQ(waiting->Answers()[0], "answer:DisconnectError");
    EXPECT_EQ(client->GetState(), ServerState::Disconnected);
    NextReconnectStep();
    ASSERT_TRUE(Eventually([&] { return peer->FramesOf("joingame").size() == 2; }));
    EXPECT_EQ(peer->FramesOf("joingame")[1].connection, 2);
    EXPECT_TRUE(Eventually([&] { return client->GetState() == ServerState::Connected; }));
}

TEST_F(CardsTcpClientTest, ReconnectRejoinsWhenTheOldConnectionIsSlowToClose)
{
    // The old connection takes its whole linger time to end, so the loop's first step finds it
    // still closing: that step waits for it instead of ending the loop.
    SilentPeer silent(pool.get_executor());
    FrameConnection::Settings settings;
    // Long enough for the first step to come while the old connection is still closing, and short
    // enough to wait out in real time.
    settings.closeLinger = 300ms;
    auto slow = CardsTcpClient::Create(false, clocks, pool.get_executor(), settings);
    slow->Setup(&mirror);
    slow->Connect("p1", silent.Address(), "t");
    ASSERT_TRUE(Eventually([&] { return silent.Accepted() == 1 && slow->GetState() == ServerState::Connected; }));
    slow->Reconnect();
    // Read directly after the call, without polling: the state changes at once although the socket
    // is still open.
    EXPECT_EQ(slow->GetState(), ServerState::Disconnected) << "the closing connection no longer counts";
    NextReconnectStep();
    // The linger time has now run out and the old connection has ended, so the next step is free
    // to connect.
    ASSERT_TRUE(Eventually([&] { return LinesWith("disconnected from remote server Closed") == 1; }));
    NextReconnectStep();
    EXPECT_TRUE(Eventually([&] { return silent.Accepted() == 2; }));
    EXPECT_EQ(LinesWith("trying to reconnect"), 1u) << "the step that waited counted no attempt";
    slow->Dispose();
}

TEST_F(CardsTcpClientTest, ReconnectAfterTheAttemptsRanOutStartsANewCount)
{
    int failures = 0;
    client->OnReconnectFailed.Subscribe([&] { ++failures; });
    client->Connect("p1", RefusedAddress(), "t");
    auto attemptsEnded = [&] { return LinesWith("disconnected from remote server Error"); };
    // Pass 1 waits for the initial Connect to fail and then makes reconnect attempt 1, so the loop
    // ends with the last allowed attempt under way.
    for (int attempt = 1; attempt <= CardsTcpClient::RECONNECT_COUNT; ++attempt) {
        ASSERT_TRUE(Eventually([&] { return attemptsEnded() == static_cast<std::size_t>(attempt); }));
        ASSERT_TRUE(ReconnectStepArmed());
        NextReconnectStep();
    }
    ASSERT_TRUE(Eventually([&] { return attemptsEnded() == CardsTcpClient::RECONNECT_COUNT + 1u; }));
    NextReconnectStep();
    ASSERT_EQ(failures, 1);

    client->Reconnect();
    NextReconnectStep();
    // The count starts again at 1 instead of going on from the limit, so a manual reconnect has
    // the full number of attempts.
    EXPECT_EQ(client->ReconnectCount(), 1);
    // The total is the initial connect, the attempts up to the limit and the new one.
    EXPECT_TRUE(Eventually([&] { return attemptsEnded() == CardsTcpClient::RECONNECT_COUNT + 2u; }));
}

TEST_F(CardsTcpClientTest, AThrowingCallbackOfTheOwnerStopsNeitherTheOthersNorTheConnection)
{
    int connections = 0;
    client->OnConnectedToRemote.Subscribe([&] {
        ++connections;
        // Thrown on every connection, the second included, so both the join and the rejoin have to
        // survive it.
        throw std::runtime_error("owner failed");
    });
    ConnectAndJoin();
    auto throwing = std::make_shared<ThrowingResult>();
    auto after = std::make_shared<RecordingResult>();
    client->EndTurn(1, throwing);
    // Waits behind the throwing request, so it is answered only if the failure does not stop the
    // round of answers.
    client->EndTurn(2, after);
    ASSERT_TRUE(Eventually([&] { return peer->FramesOf("endturn").size() == 2; }));

    peer->DropLatest();
    ASSERT_TRUE(Eventually([&] { return after->Answers().size() == 1; }));
    EXPECT_EQ(after->Answers()[0], "answer:DisconnectError");
    EXPECT_EQ(throwing->calls.load(), 1);
    ASSERT_TRUE(ReconnectStepArmed());
    NextReconnectStep();
    ASSERT_TRUE(Eventually([&] { return peer->FramesOf("joingame").size() == 2; }));
    EXPECT_TRUE(Eventually([&] { return client->GetState() == ServerState::Connected; }));
    // The subscriber is still called for the second connection after having thrown on the first.
    EXPECT_EQ(connections, 2);
    EXPECT_TRUE(logs.Contains("owner failed"));
}

TEST_F(CardsTcpClientTest, MatchTokensNeverReachTheLog)
{
    client->Connect("p1", peer->Address(), "join-secret-1");
    ASSERT_TRUE(Eventually([&] { return peer->FramesOf("joingame").size() == 1; }));
    peer->Send("matchready", PlayerJoinData("match-secret-2", ""));
    ASSERT_TRUE(Eventually([&] { return mirror.Calls().size() == 1; }));
    // The token from "matchready" becomes the battle id, so the client really holds the value that
    // must stay out of the log.
    EXPECT_EQ(client->GetBattleId(), "match-secret-2");
    // Proves that the message was logged at all; without it the search below could pass on an
    // empty log.
    EXPECT_TRUE(logs.Contains("Handle server message:"));
    for (const auto& line : logs.Lines()) {
        EXPECT_EQ(line.text.find("secret"), std::string::npos) << line.text;
    }
}

// A mirror whose battle view the test attaches.
class ViewedMirror final : public GameClientBase {
public:
    ViewedMirror(PlayerData& me, PlayerData& other) : GameClientBase("ViewedMirror", GameEnvironment(), me, other) {}
    // Makes the base class's start mark callable from the test, standing in for a battle view that
    // comes up.
    void AttachView() { MarkStarted(); }
};

TEST_F(CardsTcpClientTest, TheConnectionThreadReadsTheMirrorsStartWhileTheMainThreadSetsIt)
{
    // The online session's rule: a connect before the battle view came up is reported to the
    // main thread; later ones, reconnects included, are not.
    PlayerData me;
    PlayerData other;
    ViewedMirror viewed(me, other);
    // Replaces the fixture's mirror before connecting, so the client works with this one from its
    // first connection.
    client->Setup(&viewed);
    VantorMainThreadDispatcher dispatcher;
    int reported = 0;
    std::atomic<int> connects{0};
    client->OnConnectedToRemote.Subscribe([&] {
        // Runs on the connection thread, while AttachView sets the same mark from the test thread.
        if (!viewed.Started())
            dispatcher.Invoke([&] { ++reported; });
        // Raised after the report is queued, so a test that sees the new count can rely on the
        // next Update to run that report.
        ++connects;
    });
    // Steps the reconnect loop until the connection is back and the peer has its join.
    auto reconnected = [&](int expectedConnects) {
        return Eventually([&] {
            // Steps on every poll, because a step that comes before the loss is noticed or the old
            // connection has ended makes no attempt.
            NextReconnectStep();
            return connects.load() == expectedConnects &&
                   peer->FramesOf("joingame").size() == static_cast<std::size_t>(expectedConnects);
        });
    };
    ConnectAndJoin();
    ASSERT_TRUE(Eventually([&] { return connects.load() == 1; }));
    dispatcher.Update();
    // The view is not up yet, so the first connect is reported, and only once Update has run it on
    // this thread.
    EXPECT_EQ(reported, 1);

    // The view comes up while the connection thread reconnects.
    peer->DropLatest();
    ASSERT_TRUE(ReconnectStepArmed());
    NextReconnectStep();
    // Deliberately not synchronised with the reconnect started above, so the two threads meet on
    // the start mark.
    viewed.AttachView();
    ASSERT_TRUE(reconnected(2));
    dispatcher.Update();
    // Either order is correct: 1 if the view came up before the connect was handled, 2 if after.
    EXPECT_LE(reported, 2);

    // The race leaves 1 or 2, so the last reconnect is compared with the value reached and not
    // with a fixed number.
    const int before = reported;
    peer->DropLatest();
    ASSERT_TRUE(reconnected(3));
    dispatcher.Update();
    EXPECT_EQ(reported, before) << "nothing after the battle view came up";
    EXPECT_TRUE(viewed.Started());
    // The mirror and the captured locals end with this test body, before TearDown, so the client
    // is disposed while they still exist.
    client->Dispose();
}

}  // namespace
}  // namespace qel
