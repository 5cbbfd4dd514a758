// GCC 12 at -O2 reports a false maybe-uninitialized inside Beast's parser (boost::optional).
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include "rules/cards/AvailableCards.h"
#include "rules/cards/Card.h"
#include "rules/cards/DeckCardList.h"
#include "rules/protocol/GameDataSerialization.h"
#include "foundation/http/HttpClient.h"
#include "foundation/support/TestTempDir.h"
#include "net/support/TestBackendProcess.h"
#include "server/registry/JoinVerifier.h"
#include "server/registry/TcpGameServer.h"
#include "server/registry/UdpMonitoringService.h"
#include "server/support/BattleServerProcess.h"
#include "server/support/PackedGameDataTest.h"
#include "server/support/ProtocolClient.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ip/udp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/json/parse.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <string>
#include <vector>

namespace qel {
namespace {

using namespace GameDataSerialization;
using test::BattleServerProcess;
using test::ProtocolClient;

// One seat of a scripted match.
struct Seat {
    std::string id;
    std::unique_ptr<ProtocolClient> client;
    // Empty until the test stores the server's "ready" answer here. HeroId and Mover read the
    // seat's index from it.
    std::optional<GameStateData> state;
    // The id the next request will carry. After a send, the request just made has id nextId - 1,
    // which is what the tests compare answers with.
    int nextId = 1;

    // Index 0 gives "1_Hero_0" and index 1 gives "2_Hero_0". Without a state it falls back to
    // "1_Hero_0", so the state must be stored before a mulligan is built.
    std::string HeroId() const { return state && state->startData.index == 1 ? "2_Hero_0" : "1_Hero_0"; }
    // Takes the record by value and stamps the copy, so a shared record such as _deck keeps its
    // own id. The first call returns id 1 and leaves nextId at 2.
    template <class T>
    T Req(T record)
    {
        record.id = nextId++;
        return record;
    }
};

// Each test starts its own server process and talks to it over real connections. The helpers that
// use ASSERT return only from themselves, so after a failure inside one the calling test still
// runs on.
class BattleServerProcessTest : public test::PackedGameDataTest {
protected:
    void SetUp() override
    {
        PackedGameDataTest::SetUp();
        const auto playable = AvailableCards::GetPlayableCards();
        // An empty card list must stop here, because the loop below takes a remainder by Count().
        ASSERT_GT(playable->Count(), 0);
        std::vector<const CardDescription*> cards;
        // Fills a deck of exactly MaxCards by going round the playable cards. With 4 playable
        // cards, i = 5 takes card 1 again, so a small card set still gives a full deck.
        for (int i = 0; static_cast<int>(cards.size()) < DeckCardList::MaxCards; ++i)
            cards.push_back(playable->Cards()[static_cast<std::size_t>(i % playable->Count())]->Description());
        _deck = PlayerReadyData(DeckCardList(cards));
    }

    // EXPECT is used here and in Connect because ASSERT needs a function returning void. A server
    // that failed to start is therefore still returned, with its output in the failure message.
    std::unique_ptr<BattleServerProcess> StartServer(BattleServerProcess::Options options = {"", {}, true})
    {
        auto server = std::make_unique<BattleServerProcess>(options);
        EXPECT_TRUE(server->WaitReady()) << server->Output();
        return server;
    }

    // Opens the connection only. The server learns the id when Join sends it, so a test can
    // control the order of joins separately from the order of connections.
    Seat Connect(const BattleServerProcess& server, const std::string& id)
    {
        Seat seat;
        seat.id = id;
        seat.client = std::make_unique<ProtocolClient>(server.Port());
        EXPECT_TRUE(seat.client->Connected());
        return seat;
    }

    // Sends the join without waiting for any answer. Two seats joined this way one after the other
    // may be handled in either order.
    void Join(Seat& seat, const std::string& token)
    {
        ASSERT_TRUE(seat.client->Send("joingame", seat.Req(PlayerJoinData(token, seat.id))));
    }

    // Joins and waits for a ping's answer, so the seat's join was handled before anything the
    // test sends next on another connection (seats are given in the order joins arrive).
    void JoinFirst(Seat& seat, const std::string& token)
    {
        Join(seat, token);
        ASSERT_TRUE(seat.client->Send("ping", seat.Req(PingData())));
        ASSERT_TRUE(seat.client->Expect<PingData>("ping")) << seat.client->LastError();
    }

    // Both seats joined, ready and through the mulligan: a match in its first turn.
    void StartMatch(Seat& a, Seat& b, const std::string& token)
    {
        // The first join is confirmed before the second is sent, so seat a gets index 0 and seat b
        // index 1.
        JoinFirst(a, token);
        Join(b, token);
        for (Seat* seat : {&a, &b}) {
            const auto ready = seat->client->Expect<PlayerJoinData>("matchready");
            ASSERT_TRUE(ready) << seat->client->LastError();
            // An id of -1 marks a message that does not answer a request of this seat.
            EXPECT_EQ(ready->id, -1);
        }
        // Both decks go out before either state is awaited, so the helper cannot block on a state
        // that depends on the other seat being ready.
        for (Seat* seat : {&a, &b})
            ASSERT_TRUE(seat->client->Send("ready", seat->Req(_deck)));
        for (Seat* seat : {&a, &b}) {
            seat->state = seat->client->Expect<GameStateData>("ready");
            ASSERT_TRUE(seat->state) << seat->client->LastError();
        }
        // Must come after the states are stored, since HeroId picks the hero from the seat's
        // index.
        for (Seat* seat : {&a, &b})
            ASSERT_TRUE(seat->client->Send("mulligan", seat->Req(MulliganData(seat->HeroId(), ""))));
        // Each seat hears both mulligans, then the end of the mulligan phase.
        for (Seat* seat : {&a, &b}) {
            // Both are read here so that no leftover mulligan stands in front of a message a test
            // expects later.
            for (int i = 0; i < 2; ++i) {
                const auto mulligan = seat->client->Expect<MulliganData>("mulligan");
                ASSERT_TRUE(mulligan) << seat->client->LastError();
                EXPECT_TRUE(mulligan->error.empty()) << mulligan->error;
            }
            ASSERT_TRUE(seat->client->Expect<MulliganEndData>("endmulligan")) << seat->client->LastError();
        }
    }

    // The seat that moves first, and the other one.
    static std::pair<Seat*, Seat*> Mover(Seat& a, Seat& b)
    {
        // With a at index 0, firstPlayer 0 makes a the mover and firstPlayer 1 makes it b. Both
        // states carry the same firstPlayer, so looking at a's is enough, but a must already have
        // a state. The pointers refer to the caller's seats, which must stay where they are.
        return a.state->startData.firstPlayer == a.state->startData.index ? std::pair{&a, &b} : std::pair{&b, &a};
    }

    // A full deck both seats can play; every seat uses the same one.
    PlayerReadyData _deck;
};

TEST_F(BattleServerProcessTest, TwoClientsPlayAWholeMatch)
{
    auto server = StartServer();
    Seat a = Connect(*server, "alice");
    Seat b = Connect(*server, "bob");
    // Alice's join is confirmed first, which the checks for index 0 and index 1 further down rely
    // on.
    JoinFirst(a, "match-whole");
    Join(b, "match-whole");
    for (Seat* seat : {&a, &b}) {
        const auto ready = seat->client->Expect<PlayerJoinData>("matchready");
        ASSERT_TRUE(ready) << seat->client->LastError();
        EXPECT_EQ(ready->id, -1);
        EXPECT_EQ(ready->token, "match-whole");
        EXPECT_EQ(ready->playerId, "");
    }

    // A move before the board exists is refused to its sender alone.
    ASSERT_TRUE(b.client->Send("card", b.Req(CardPlayData("1_Card_5", "1_Hero_0"))));
    const auto early = b.client->Expect<CardPlayData>("card");
    ASSERT_TRUE(early) << b.client->LastError();
    EXPECT_FALSE(early->error.empty());
    // Req already moved nextId on, so the request just sent is nextId - 1.
    EXPECT_EQ(early->id, b.nextId - 1);

    // A deck that is refused is answered to its sender with the error and its request id.
    PlayerReadyData shortDeck = _deck;
    // One card fewer than a full deck is enough to have it refused.
    shortDeck.cards.pop_back();
    ASSERT_TRUE(a.client->Send("ready", a.Req(shortDeck)));
    const auto refusedDeck = a.client->Expect<PlayerReadyData>("ready");
    ASSERT_TRUE(refusedDeck) << a.client->LastError();
    EXPECT_FALSE(refusedDeck->error.empty());
    EXPECT_EQ(refusedDeck->id, a.nextId - 1);

    // The refusal did not use up alice's turn to choose: the same connection may send a full deck
    // next and the match goes ahead.
    ASSERT_TRUE(a.client->Send("ready", a.Req(_deck)));
    ASSERT_TRUE(b.client->Send("ready", b.Req(_deck)));
    for (Seat* seat : {&a, &b}) {
        seat->state = seat->client->Expect<GameStateData>("ready");
        ASSERT_TRUE(seat->state) << seat->client->LastError();
        EXPECT_EQ(seat->state->startData.myDeck.size(), 10u);
        EXPECT_EQ(seat->state->startData.otherDeck.size(), 10u);
        EXPECT_EQ(seat->state->turnNum, 0);
        EXPECT_GT(seat->state->timeLeft, 0);
    }
    // Seats are numbered in the order the joins were handled, and index is the one field checked
    // here that differs between the two states.
    EXPECT_EQ(a.state->startData.index, 0);
    EXPECT_EQ(b.state->startData.index, 1);
    EXPECT_EQ(a.state->startData.seed, b.state->startData.seed);
    EXPECT_EQ(a.state->startData.firstPlayer, b.state->startData.firstPlayer);

    // "ping" goes back to its sender only, with its request id.
    ASSERT_TRUE(a.client->Send("ping", a.Req(PingData())));
    const auto ping = a.client->Expect<PingData>("ping");
    ASSERT_TRUE(ping) << a.client->LastError();
    EXPECT_EQ(ping->id, a.nextId - 1);
    // "usermessage" reaches only the other seat, naming its sender.
    ASSERT_TRUE(b.client->Send("usermessage", b.Req(UserMessageData("hello"))));
    const auto message = a.client->Expect<UserMessageData>("usermessage");
    ASSERT_TRUE(message) << a.client->LastError();
    EXPECT_EQ(message->message, "hello");
    EXPECT_EQ(message->playerId, "bob");
    EXPECT_EQ(message->id, -1);
    // The sender gets no echo of its own message. This also leaves nothing unread on b's
    // connection before the mulligans.
    EXPECT_TRUE(b.client->Silent());

    for (Seat* seat : {&a, &b})
        ASSERT_TRUE(seat->client->Send("mulligan", seat->Req(MulliganData(seat->HeroId(), ""))));
    for (Seat* seat : {&a, &b}) {
        // The ids are collected and then searched, because the seat's own mulligan and the other
        // seat's may arrive in either order.
        std::vector<int> ids;
        for (int i = 0; i < 2; ++i) {
            const auto mulligan = seat->client->Expect<MulliganData>("mulligan");
            ASSERT_TRUE(mulligan) << seat->client->LastError();
            ids.push_back(mulligan->id);
            EXPECT_EQ(mulligan->playerId, "");
        }
        // Its own echo carries its request id, the other seat's -1.
        EXPECT_NE(std::find(ids.begin(), ids.end(), seat->nextId - 1), ids.end());
        EXPECT_NE(std::find(ids.begin(), ids.end(), -1), ids.end());
        ASSERT_TRUE(seat->client->Expect<MulliganEndData>("endmulligan")) << seat->client->LastError();
    }

    auto [mover, waiter] = Mover(a, b);
    // The waiting seat cannot end the turn: answered to it alone, with the error and its id.
    ASSERT_TRUE(waiter->client->Send("endturn", waiter->Req(TurnEndData(1))));
    const auto refused = waiter->client->Expect<TurnEndData>("endturn");
    ASSERT_TRUE(refused) << waiter->client->LastError();
    EXPECT_FALSE(refused->error.empty());
    EXPECT_EQ(refused->id, waiter->nextId - 1);
    // Shows that the refusal did not reach the other seat, and that the turn still belongs to it.
    EXPECT_TRUE(mover->client->Silent());

    // Turn numbers run on across both seats. The first mover ends turns 1 and 3 and the other seat
    // ends 2 and 4, so the roles are swapped after each pass.
    for (int turn = 1; turn <= 4; ++turn) {
        ASSERT_TRUE(mover->client->Send("endturn", mover->Req(TurnEndData(turn))));
        const auto own = mover->client->Expect<TurnEndData>("endturn");
        const auto other = waiter->client->Expect<TurnEndData>("endturn");
        ASSERT_TRUE(own && other) << mover->client->LastError() << " / " << waiter->client->LastError();
        EXPECT_TRUE(own->error.empty()) << own->error;
        EXPECT_EQ(own->id, mover->nextId - 1);
        // One end of turn reaches the two seats with different ids: the sender's own request id,
        // and -1 for the seat that did not ask.
        EXPECT_EQ(other->id, -1);
        EXPECT_EQ(other->turnNum, turn);
        // Swaps the two pointers; the seats and their connections stay in place.
        std::swap(mover, waiter);
    }

    // Alice gives up whether or not it is her turn, so bob wins in either case.
    ASSERT_TRUE(a.client->Send("surrender", a.Req(SurrenderData())));
    for (Seat* seat : {&a, &b}) {
        const auto complete = seat->client->Expect<GameCompleteData>("gamecomplete");
        ASSERT_TRUE(complete) << seat->client->LastError();
        EXPECT_EQ(complete->winner, "bob");
        EXPECT_EQ(complete->reason, "Surrender");
        EXPECT_TRUE(seat->client->ClosedByServer());
    }
    EXPECT_TRUE(server->WaitForLine("OnMatchStarted alice bob alice bob"));

    // A join after the end learns the result and is closed; no new match starts.
    Seat late = Connect(*server, "alice");
    // The token of a finished match is still known to the server, so the same player id gets the
    // stored result where a new token would open a match.
    Join(late, "match-whole");
    const auto result = late.client->Expect<GameCompleteData>("gamecomplete");
    ASSERT_TRUE(result) << late.client->LastError();
    EXPECT_EQ(result->winner, "bob");
    EXPECT_EQ(result->reason, "Surrender");
    EXPECT_TRUE(late.client->ClosedByServer());
}

// Many matches starting at the same moment: every seat hears its "matchready", its state and the
// end of the mulligan, whichever thread handles its join or its moves.
TEST_F(BattleServerProcessTest, ManyMatchesStartingTogetherAllStart)
{
    // The first option is a piece of JSON with its key and value but without the outer braces.
    auto server = StartServer({"\"logLevel\":1", {}, true});
    constexpr int MATCHES = 60;
    // Pushed in pairs, so seats 2m and 2m + 1 belong to match m.
    std::vector<Seat> seats;
    for (int m = 0; m < MATCHES; ++m)
        for (const char* name : {"a", "b"})
            seats.push_back(Connect(*server, "m" + std::to_string(m) + name));
    // i / 2 gives both seats of a pair the same token: seats 0 and 1 join "together-0", seats 118
    // and 119 join "together-59". No answer is awaited between joins, so all 120 can be in flight
    // together.
    for (std::size_t i = 0; i < seats.size(); ++i)
        Join(seats[i], "together-" + std::to_string(i / 2));
    // Each stage runs over all seats before the next begins, which keeps the 60 matches
    // overlapping and does not play them one after another.
    for (auto& seat : seats) {
        ASSERT_TRUE(seat.client->Expect<PlayerJoinData>("matchready")) << seat.id << " " << seat.client->LastError();
        ASSERT_TRUE(seat.client->Send("ready", seat.Req(_deck)));
    }
    for (auto& seat : seats) {
        // Either seat of a pair may have been handled first, so its index, and with it the hero
        // for the mulligan, is known only from this state.
        seat.state = seat.client->Expect<GameStateData>("ready");
        ASSERT_TRUE(seat.state) << seat.id << " " << seat.client->LastError();
        ASSERT_TRUE(seat.client->Send("mulligan", seat.Req(MulliganData(seat.HeroId(), ""))));
    }
    for (auto& seat : seats) {
        // One mulligan is the seat's own and one is the other seat's; their order does not matter
        // here.
        ASSERT_TRUE(seat.client->Expect<MulliganData>("mulligan")) << seat.id << " " << seat.client->LastError();
        ASSERT_TRUE(seat.client->Expect<MulliganData>("mulligan")) << seat.id << " " << seat.client->LastError();
        ASSERT_TRUE(seat.client->Expect<MulliganEndData>("endmulligan")) << seat.id << " " << seat.client->LastError();
    }
}

TEST_F(BattleServerProcessTest, ARejoinMidGameGetsTheFullStateAndClosesTheOlderConnection)
{
    auto server = StartServer();
    Seat a = Connect(*server, "alice");
    Seat b = Connect(*server, "bob");
    StartMatch(a, b, "match-rejoin");
    auto [mover, waiter] = Mover(a, b);
    // One finished turn gives the rejoin something to restore beyond the start of the match. Both
    // copies of the answer are read, so the later "endturn" checks cannot pick up an old one.
    ASSERT_TRUE(mover->client->Send("endturn", mover->Req(TurnEndData(1))));
    ASSERT_TRUE(mover->client->Expect<TurnEndData>("endturn"));
    ASSERT_TRUE(waiter->client->Expect<TurnEndData>("endturn"));

    // A second connection for alice while the first is still open.
    Seat again = Connect(*server, "alice");
    Join(again, "match-rejoin");
    // A rejoin to a running match is answered directly with "ready" and the full state, with no
    // "matchready" before it.
    const auto state = again.client->Expect<GameStateData>("ready");
    ASSERT_TRUE(state) << again.client->LastError();
    // Turn 1 was ended above, so the restored match stands in turn 2.
    EXPECT_EQ(state->turnNum, 2);
    EXPECT_EQ(state->startData.seed, a.state->startData.seed);
    EXPECT_EQ(state->startData.index, a.state->startData.index);
    EXPECT_GE(state->restoreLog.size(), 3u);  // two mulligans and an end of turn
    EXPECT_TRUE(a.client->ClosedByServer());

    // The match goes on with the new connection.
    again.state = a.state;
    // Starts well above the ids used on the first connection, so the two ranges stay apart.
    again.nextId = 100;
    // After turn 1 the former waiter has the move. If that was alice, her new connection moves and
    // bob waits; if it was bob, he moves and alice's new connection waits. The old seat a is
    // closed and must not be used.
    Seat* nowMover = waiter == &a ? &again : waiter;
    Seat* nowWaiter = waiter == &a ? &b : &again;
    ASSERT_TRUE(nowMover->client->Send("endturn", nowMover->Req(TurnEndData(2))));
    ASSERT_TRUE(nowMover->client->Expect<TurnEndData>("endturn")) << nowMover->client->LastError();
    ASSERT_TRUE(nowWaiter->client->Expect<TurnEndData>("endturn")) << nowWaiter->client->LastError();
    ASSERT_TRUE(again.client->Send("ping", again.Req(PingData())));
    ASSERT_TRUE(again.client->Expect<PingData>("ping")) << again.client->LastError();
}

TEST_F(BattleServerProcessTest, JoinsAreCheckedAgainstTheJoinSecret)
{
    const std::string secret = "join-secret-for-the-test-0123";
    auto server = StartServer({"\"joinSecret\":\"" + secret + "\"", {}, true});
    // This line must stay out of the log when a secret is configured; the call is expected to run
    // into its 100 ms limit.
    EXPECT_FALSE(server->WaitForLine("every join is confirmed", std::chrono::milliseconds(100)));
    struct Case {
        std::string token;
        std::string playerId;
    };
    // The signature is made from the secret, the match name and the player id together. Changing
    // any one of them makes the token invalid, which is what the refused cases try.
    const std::string good = JoinVerifier::Sign(secret, "match-signed", "alice");
    const Case refused[] = {
        {"match-signed", "alice"},                                 // unsigned
        {JoinVerifier::Sign(secret, "match-signed", "bob"), "alice"},  // another player's signature
        {JoinVerifier::Sign("another-secret-0123456789", "match-signed", "alice"), "alice"},
        {good, ""},                                                // no player id
    };
    for (const auto& c : refused) {
        // Each case needs its own connection, because a refused join closes the one it came on.
        ProtocolClient client(server->Port());
        ASSERT_TRUE(client.Send("joingame", PlayerJoinData(c.token, c.playerId)));
        EXPECT_TRUE(client.ClosedByServer()) << c.token;
    }
    Seat a = Connect(*server, "alice");
    Seat b = Connect(*server, "bob");
    Join(a, good);
    // Alice and bob present different tokens, since each is signed for its own player id, and
    // still meet in the match both tokens name.
    Join(b, JoinVerifier::Sign(secret, "match-signed", "bob"));
    const auto ready = a.client->Expect<PlayerJoinData>("matchready");
    ASSERT_TRUE(ready) << a.client->LastError();
    EXPECT_EQ(ready->token, good);  // what the client presents again when it reconnects
    ASSERT_TRUE(b.client->Expect<PlayerJoinData>("matchready")) << b.client->LastError();
    for (Seat* seat : {&a, &b})
        ASSERT_TRUE(seat->client->Send("ready", seat->Req(_deck)));
    ASSERT_TRUE(a.client->Expect<GameStateData>("ready")) << a.client->LastError();
    ASSERT_TRUE(b.client->Expect<GameStateData>("ready")) << b.client->LastError();
    // The log names the match, never a signature.
    EXPECT_EQ(server->Output().find(good.substr(good.find('.') + 1)), std::string::npos);
    EXPECT_EQ(server->Output().find(secret), std::string::npos);
}

TEST_F(BattleServerProcessTest, FramesBeforeAJoinAreRefusedWithAWarning)
{
    auto server = StartServer();
    {
        // A join without a player id is refused and closed.
        ProtocolClient nobody(server->Port());
        // This connection is closed for good, so the checks after it use a new one.
        ASSERT_TRUE(nobody.Send("joingame", PlayerJoinData("some-match", "")));
        EXPECT_TRUE(nobody.ClosedByServer());
    }
    ProtocolClient client(server->Port());
    ASSERT_TRUE(client.Send("ping", PingData()));
    // Sent before any join. The server logs a warning and drops the frame, and the connection
    // stays open.
    ASSERT_TRUE(client.Send("ready", _deck));
    EXPECT_TRUE(server->WaitForLine("Warning: ProcessServerMessage: \"ready\" from connection"));
    // A command name of the peer's choosing reaches the log with its controls spelled out.
    ASSERT_TRUE(client.SendFrame("odd\x1b[2J\nInfo: forged", std::vector<std::uint8_t>{}));
    // The doubled backslashes stand for single ones in the log: the escape character is written as
    // the four characters \x1b and the newline as \x0a. The text after the newline therefore stays
    // on the same log line and cannot pass for an entry of its own.
    EXPECT_TRUE(server->WaitForLine("ProcessServerMessage odd\\x1b[2J\\x0aInfo: forged"));
    EXPECT_EQ(server->Output().find('\x1b'), std::string::npos);
    // Neither the ping, the deck nor the odd command gets an answer before a join.
    EXPECT_TRUE(client.Silent());
    // The connection stays usable: it may still join.
    Seat a{"alice", std::make_unique<ProtocolClient>(server->Port()), {}, 1};
    Seat b{"bob", std::make_unique<ProtocolClient>(server->Port()), {}, 1};
    StartMatch(a, b, "after-refusals");
}

TEST_F(BattleServerProcessTest, TheMonitoringDatagramNamesPlayersAndNeverBots)
{
    boost::asio::io_context io;
    // Bound before the server starts, because its port goes into the server's settings. Datagrams
    // that arrive before the test reads them wait in the socket.
    boost::asio::ip::udp::socket listener(io, {boost::asio::ip::make_address_v4("127.0.0.1"), 0});
    // Makes receive return with an error when nothing is waiting, so the loop below can keep to
    // its own deadline.
    listener.non_blocking(true);
    auto server = StartServer({"\"monitoringHost\":\"127.0.0.1\",\"monitoringPort\":" +
                                   std::to_string(listener.local_endpoint().port()),
                               {},
                               true});
    // The quotes in the id check that the datagram's format copes with them.
    Seat named = Connect(*server, "player \"one\"");
    Seat bot = Connect(*server, "bot:42");
    Join(named, "match-udp");
    Join(bot, "match-udp");
    ASSERT_TRUE(named.client->Expect<PlayerJoinData>("matchready"));
    ASSERT_TRUE(bot.client->Expect<PlayerJoinData>("matchready"));
    // With its join this makes four handled frames for the bot, and none of them may cause a
    // datagram. Waiting for each answer makes sure they were handled before the count is taken.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(bot.client->Send("ping", bot.Req(PingData())));
        ASSERT_TRUE(bot.client->Expect<PingData>("ping"));
    }
    ASSERT_TRUE(named.client->Send("ping", named.Req(PingData())));
    ASSERT_TRUE(named.client->Expect<PingData>("ping"));

    std::vector<std::string> datagrams;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // Ends as soon as two datagrams are in, or after two seconds. An empty socket is reported
    // through ec and leads to a 5 ms pause.
    while (datagrams.size() < 2 && std::chrono::steady_clock::now() < deadline) {
        char buffer[512];
        boost::system::error_code ec;
        const std::size_t n = listener.receive(boost::asio::buffer(buffer), 0, ec);
        if (!ec)
            datagrams.emplace_back(buffer, n);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One per handled frame of the named player (its join and its ping), none for the bot.
    ASSERT_EQ(datagrams.size(), 2u);
    for (const auto& datagram : datagrams)
        EXPECT_EQ(datagram, UdpMonitoringService::FormatDatagram("player \"one\""));
    // The loop stops at two, so a third datagram would go unseen. After this pause one more
    // receive must fail, which shows that nothing further was sent.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    char buffer[512];
    boost::system::error_code ec;
    listener.receive(boost::asio::buffer(buffer), 0, ec);
    EXPECT_TRUE(ec) << "an unexpected datagram: " << std::string(buffer, 40);
}

// One GET of the admin pages.
std::pair<int, std::string> AdminGet(int port, const std::string& target)
{
    namespace http = boost::beast::http;
    // Opens a new connection for each request and closes it on return. The calls used here throw
    // on a network error, so a failed request ends the test and does not look like an empty page.
    boost::asio::io_context io;
    boost::asio::ip::tcp::socket socket(io);
    socket.connect({boost::asio::ip::make_address_v4("127.0.0.1"), static_cast<unsigned short>(port)});
    // 11 stands for HTTP/1.1, which requires the Host header set below.
    http::request<http::string_body> req{http::verb::get, target, 11};
    req.set(http::field::host, "127.0.0.1");
    http::write(socket, req);
    boost::beast::flat_buffer buffer;
    http::response<http::string_body> res;
    http::read(socket, buffer, res);
    return {static_cast<int>(res.result_int()), res.body()};
}

TEST_F(BattleServerProcessTest, AdminPagesAnswerWithTheTokenAndKillAMatchAtOnce)
{
    const std::string token = "admin-token-abc";
    // The admin token is handed over in the environment, not in the settings text.
    auto server = StartServer({"", {{"SECURE_WEB_TOKEN", token}}, true});
    Seat a = Connect(*server, "alice");
    Seat b = Connect(*server, "bob");
    StartMatch(a, b, "match-admin");

    const int port = server->AdminPort();
    const std::string auth = "secure_token=" + token;
    // The kill request is among them, so the live match reported by /stats afterwards also shows
    // that the refused kill had no effect.
    for (const char* page : {"/stats", "/games", "/killGame?token=match-admin"}) {
        const auto [status, body] = AdminGet(port, page);
        EXPECT_EQ(status, 500) << page;
        EXPECT_TRUE(body.empty());
    }
    const auto [statsStatus, stats] = AdminGet(port, "/stats?" + auth);
    EXPECT_EQ(statsStatus, 200);
    EXPECT_NE(stats.find("Matches = 1, Players = 2, SrvQueue = "), std::string::npos) << stats;
    const auto [gamesStatus, games] = AdminGet(port, "/games?" + auth);
    EXPECT_EQ(gamesStatus, 200);
    EXPECT_NE(games.find("Token = match-admin p1 = alice Ready p2 = bob Ready Duration = "), std::string::npos) << games;
    // The page shows match names but must not repeat the admin token.
    EXPECT_EQ(games.find(token), std::string::npos);

    // The match waits for its next action; the kill ends it at once.
    const auto [killStatus, kill] = AdminGet(port, "/killGame?token=match-admin&" + auth);
    EXPECT_EQ(killStatus, 200);
    EXPECT_NE(kill.find("token=match-admin\nOK"), std::string::npos) << kill;
    for (Seat* seat : {&a, &b}) {
        // Next takes whichever message comes first, so this proves that "srverror" arrives before
        // "gamecomplete". The two-second limit is the test for the match ending at once.
        const auto error = seat->client->Next(std::chrono::seconds(2));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->Command, "srverror");
        const auto complete = seat->client->Expect<GameCompleteData>("gamecomplete", std::chrono::seconds(2));
        ASSERT_TRUE(complete) << seat->client->LastError();
        EXPECT_EQ(complete->reason, "Error");
        EXPECT_EQ(complete->winner, "");
    }
    // A finished match stays known to the server, so a second kill gets a different answer from
    // the one for a token that was never used.
    EXPECT_NE(AdminGet(port, "/killGame?token=match-admin&" + auth).second.find("Already Completed"), std::string::npos);
    EXPECT_NE(AdminGet(port, "/killGame?token=nothing&" + auth).second.find("Game Not Found"), std::string::npos);
    EXPECT_EQ(server->Output().find(token), std::string::npos);
}

TEST_F(BattleServerProcessTest, AFloodingSeatIsDisconnectedAndTheMatchGoesOn)
{
    auto server = StartServer({"\"logLevel\":1", {}, true});
    Seat a = Connect(*server, "alice");
    Seat b = Connect(*server, "bob");
    StartMatch(a, b, "match-flood");
    // All 5000 frames are built into one buffer and handed over in a single call, so they reach
    // the server with no pauses between them.
    std::vector<std::uint8_t> burst;
    const auto ping = SerializationUtils::Serialize(PingData());
    for (int i = 0; i < 5000; ++i)
        ServerMessage::WriteToStream(burst, "ping", ping);
    // The result is not checked, because the server may close the connection while the burst is
    // still being sent.
    a.client->SendRaw(burst);
    EXPECT_TRUE(a.client->ClosedByServer());
    EXPECT_TRUE(server->WaitForLine("alice sends faster than its match can take; disconnected"));
    // The frames the flooder had sent beyond the limit cost no work and no further lines: one
    // warning for the connection.
    ASSERT_TRUE(b.client->Send("ping", b.Req(PingData())));
    ASSERT_TRUE(b.client->Expect<PingData>("ping")) << b.client->LastError();
    // Leaves time for further warnings to reach the log, so that the count of one is not just an
    // early reading.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto lines = server->Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("alice sends faster") != std::string::npos; }),
              1)
        << server->Output();

    ASSERT_TRUE(b.client->Send("ping", b.Req(PingData())));
    ASSERT_TRUE(b.client->Expect<PingData>("ping")) << b.client->LastError();
    // The flood cost alice her connection but not her seat: she can join again and gets the state
    // of the running match.
    Seat again = Connect(*server, "alice");
    Join(again, "match-flood");
    ASSERT_TRUE(again.client->Expect<GameStateData>("ready")) << again.client->LastError();
}

// Garbage, a client that stops reading, 500 idle connections: a good match meanwhile completes
// with its pings answered promptly.
TEST_F(BattleServerProcessTest, HostileClientsDoNotHoldUpAGoodMatch)
{
    auto server = StartServer({"\"logLevel\":1", {}, true});
    // Set on the helper threads and read by the test after joining them.
    std::atomic<bool> garbageClosed{false};
    std::atomic<bool> readerClosed{false};
    std::thread garbage([&] {
        ProtocolClient client(server->Port());
        std::vector<std::uint8_t> bytes(64 * 1024);
        // A fixed start value and a simple generator give the same bytes on every run, so a
        // failure can be repeated. Overflow of the unsigned multiplication wraps and is well
        // defined.
        std::uint32_t x = 12345;
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>((x = x * 1103515245 + 12345) >> 16);
        client.SendRaw(bytes);
        garbageClosed = client.ClosedByServer(std::chrono::seconds(10));
    });
    std::thread reader([&] {
        ProtocolClient client(server->Port(), 4096);
        client.Send("joingame", PlayerJoinData("match-reader", "reader"));
        const auto ping = SerializationUtils::Serialize(PingData());
        std::vector<std::uint8_t> some;
        // Sixteen pings in one buffer, so each send asks for sixteen answers that are left unread.
        for (int i = 0; i < 16; ++i)
            ServerMessage::WriteToStream(some, "ping", ping);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Pings whose answers it never reads, a few at a time, until the server gives up on it.
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{client.Fd(), POLLOUT, 0};
            // An error or hang-up on the socket means that the server has dropped the connection,
            // which is the result wanted here.
            if (::poll(&p, 1, 100) > 0 && (p.revents & (POLLERR | POLLHUP))) {
                readerClosed = true;
                break;
            }
            if (p.revents & POLLOUT) {
                // MSG_DONTWAIT keeps a full socket from blocking the loop, and MSG_NOSIGNAL turns
                // a write to a closed connection into an error where it would otherwise raise
                // SIGPIPE. EAGAIN only means that the socket is full for now, so it does not count
                // as closed.
                if (::send(client.Fd(), some.data(), some.size(), MSG_NOSIGNAL | MSG_DONTWAIT) < 0 && errno != EAGAIN) {
                    readerClosed = true;
                    break;
                }
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    // Held until the end of the test, so the connections stay open during the whole match.
    std::vector<std::unique_ptr<ProtocolClient>> idle;
    for (int i = 0; i < 500; ++i) {
        idle.push_back(std::make_unique<ProtocolClient>(server->Port()));
        ASSERT_TRUE(idle.back()->Connected()) << i;
    }

    Seat a = Connect(*server, "alice");
    Seat b = Connect(*server, "bob");
    StartMatch(a, b, "match-good");
    std::vector<double> pingsMs;
    auto [mover, waiter] = Mover(a, b);
    // Twenty turns with one ping from each seat give 40 measured round trips.
    for (int turn = 1; turn <= 20; ++turn) {
        for (Seat* seat : {mover, waiter}) {
            const auto sent = std::chrono::steady_clock::now();
            ASSERT_TRUE(seat->client->Send("ping", seat->Req(PingData())));
            ASSERT_TRUE(seat->client->Expect<PingData>("ping")) << seat->client->LastError();
            pingsMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count());
        }
        ASSERT_TRUE(mover->client->Send("endturn", mover->Req(TurnEndData(turn))));
        ASSERT_TRUE(mover->client->Expect<TurnEndData>("endturn")) << mover->client->LastError();
        ASSERT_TRUE(waiter->client->Expect<TurnEndData>("endturn")) << waiter->client->LastError();
        std::swap(mover, waiter);
    }
    ASSERT_TRUE(a.client->Send("surrender", a.Req(SurrenderData())));
    for (Seat* seat : {&a, &b})
        ASSERT_TRUE(seat->client->Expect<GameCompleteData>("gamecomplete")) << seat->client->LastError();
    // Both threads must be finished before their flags are checked. The reader may run for up to
    // 20 seconds if the server does not drop it.
    garbage.join();
    reader.join();
    EXPECT_TRUE(garbageClosed);
    EXPECT_TRUE(readerClosed);
    // Sorting puts the slowest ping last for the limit below, and the middle entry, index 20 of
    // 40, is reported as the median.
    std::sort(pingsMs.begin(), pingsMs.end());
    // A stall would show here; speed itself is measured by the benchmark, not asserted.
    EXPECT_LT(pingsMs.back(), 500.0) << "median " << pingsMs[pingsMs.size() / 2] << " ms";
    // The idle connections are still there (not yet timed out) and cost the match nothing.
    EXPECT_TRUE(idle.front()->Silent(std::chrono::milliseconds(10)));
}

TEST_F(BattleServerProcessTest, BadSettingsOrMissingBundlesEndTheProcessBeforeAnyPortOpens)
{
    struct Case {
        BattleServerProcess::Options options;
        std::string says;
    };
    // A value of the wrong type, a port above the highest possible 65535, and a start without the
    // game data.
    const Case cases[] = {
        {{"\"adminPort\":\"eighty\"", {}, true}, "\"adminPort\""},
        {{"", {{"QEL_BATTLE_PORT", "99999"}}, true}, "QEL_BATTLE_PORT"},
        {{"", {}, false}, ""},
    };
    for (const auto& c : cases) {
        // Built directly and not through StartServer, which would fail the test because the server
        // never becomes ready.
        BattleServerProcess server(c.options);
        const auto status = server.WaitExit(std::chrono::seconds(20));
        ASSERT_TRUE(status) << server.Output();
        // WIFEXITED is true only for a process that ended by itself, so a crash by signal does not
        // pass as a refused start.
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) != 0) << server.Output();
        EXPECT_NE(server.Output().find(c.says), std::string::npos) << server.Output();
        EXPECT_EQ(server.Output().find("Server is listening"), std::string::npos) << server.Output();
    }
}

}  // namespace
}  // namespace qel

namespace qel {
namespace {

// ---- the server as an operator stops, restarts and misconfigures it ------------------------

HttpResponse BackendGet(const std::string& url)
{
    HttpRequest request;
    request.url = url;
    return HttpClient::Perform(request);
}

// The recorded reports of `method` (match.start, match.fail, ...): their tokens, waiting up to
// `limit` for at least `count` of them.
std::vector<std::string> ReportedTokens(const test::TestBackendProcess& backend, const std::string& method,
                                        std::size_t count, std::chrono::seconds limit = std::chrono::seconds(20))
{
    // What is returned is the "p1" argument of each matching report. The result may hold more than
    // `count` entries, which lets a caller notice a report sent twice.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::vector<std::string> tokens;
    for (;;) {
        // The backend lists every request again on each look, so the entries of the last round
        // must go or they would be counted twice.
        tokens.clear();
        const auto all = boost::json::parse(BackendGet(backend.Url("/_test/requests")).body).as_array();
        for (const auto& request : all) {
            if (request.at("method").as_string() != method)
                continue;
            // A report without a "p1" still adds an empty entry, so the number of reports stays
            // right.
            std::string token;
            for (const auto& pair : request.at("args").as_array())
                if (pair.as_array()[0].as_string() == "p1")
                    token += std::string(pair.as_array()[1].as_string());
            tokens.push_back(token);
        }
        // Checked after a full look, so a count of 0 returns what is recorded at this moment
        // without waiting.
        if (tokens.size() >= count || std::chrono::steady_clock::now() >= deadline)
            return tokens;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

class BattleServerStopTest : public BattleServerProcessTest {
protected:
    static constexpr int MATCHES = 20;

    // Options for a server that sends its match reports to the given backend, with any extra
    // settings the test needs.
    BattleServerProcess::Options Reporting(const test::TestBackendProcess& backend, std::string configJson = "")
    {
        BattleServerProcess::Options options{std::move(configJson), {}, true};
        options.env = {{"QEL_CALLBACK_URL", backend.Url("/entry.php")}};
        return options;
    }

    // MATCHES matches in their first turn, seat 0 of match i named "p<i>" (the report's p1 is
    // the seat that moved first, so the tests compare sets of both ids).
    void StartMatches(const BattleServerProcess& server, std::vector<Seat>& seats)
    {
        for (int i = 0; i < MATCHES; ++i) {
            seats.push_back(Connect(server, "a" + std::to_string(i)));
            seats.push_back(Connect(server, "b" + std::to_string(i)));
            // Both references are taken after the two push_backs. Taken earlier, they could dangle
            // when the vector grows.
            StartMatch(seats[seats.size() - 2], seats.back(), "match-" + std::to_string(i));
        }
    }

    // The p1 of each report is one of the match's two ids; the match number behind it.
    static std::vector<int> MatchNumbers(const std::vector<std::string>& p1s)
    {
        // Drops the first letter and reads the rest: "a3" and "b3" both give 3. An id too short
        // for a number gives -1, which no match has. The result is sorted, so comparing it with
        // AllMatches finds a missing match as well as one reported twice.
        std::vector<int> numbers;
        for (const auto& id : p1s)
            numbers.push_back(id.size() > 1 ? std::atoi(id.c_str() + 1) : -1);
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }

    // The numbers 0 to 19 in rising order, the form MatchNumbers returns when each match was
    // reported once.
    static std::vector<int> AllMatches()
    {
        std::vector<int> all;
        for (int i = 0; i < MATCHES; ++i)
            all.push_back(i);
        return all;
    }
};

TEST_F(BattleServerStopTest, AStopSignalEndsEveryLiveMatchAsFailedReportsEachOnceAndExitsZero)
{
    test::TestBackendProcess backend;
    auto server = StartServer(Reporting(backend));
    std::vector<Seat> seats;
    StartMatches(*server, seats);
    // Waits until every start was reported, so the signal finds all 20 matches running and no
    // start report still on its way.
    ASSERT_EQ(ReportedTokens(backend, "match.start", MATCHES).size(), static_cast<std::size_t>(MATCHES));

    server->Signal(SIGTERM);
    for (Seat& seat : seats) {
        // StartMatch read everything up to the end of the mulligans, so the next message must be
        // the one caused by the signal.
        const auto error = seat.client->Next(std::chrono::seconds(10));
        ASSERT_TRUE(error) << seat.id;
        EXPECT_EQ(error->Command, "srverror") << seat.id;
        const auto complete = seat.client->Expect<GameCompleteData>("gamecomplete", std::chrono::seconds(5));
        ASSERT_TRUE(complete) << seat.id << " " << seat.client->LastError();
        EXPECT_EQ(complete->reason, "Error");
        EXPECT_TRUE(seat.client->ClosedByServer());
    }
    const auto status = server->WaitExit(std::chrono::seconds(20));
    ASSERT_TRUE(status) << server->Output();
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << server->Output();
    // Equal lists mean that all 20 matches were reported failed and none of them twice.
    EXPECT_EQ(MatchNumbers(ReportedTokens(backend, "match.fail", MATCHES)), AllMatches());
    EXPECT_TRUE(ReportedTokens(backend, "match.end", 0, std::chrono::seconds(0)).empty());
    // Signal 15 is SIGTERM.
    EXPECT_NE(server->Output().find("Server: stopped on signal 15"), std::string::npos) << server->Output();
}

TEST_F(BattleServerStopTest, ReportsStillUnsentWhenTheDrainTimeRunsOutAreWrittenAsFatalLines)
{
    test::TestBackendProcess backend;
    // Tells the backend to answer the next 100 match.fail calls with status 500, so the report
    // cannot get through within the one-second drain time set below.
    ASSERT_TRUE(BackendGet(backend.Url("/_test/script?method=match.fail&count=100&status=500")).Ok());
    auto server = StartServer(Reporting(backend, "\"reportDrainSeconds\":1"));
    Seat a = Connect(*server, "alice");
    Seat b = Connect(*server, "bob");
    StartMatch(a, b, "match-unsent");
    ASSERT_EQ(ReportedTokens(backend, "match.start", 1).size(), 1u);
    server->Signal(SIGTERM);
    const auto status = server->WaitExit(std::chrono::seconds(15));
    ASSERT_TRUE(status) << server->Output();
    // An unsent report is written to the log but does not change the exit code.
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << server->Output();
    std::vector<std::string> fatal;
    for (const auto& line : server->Lines())
        if (line.find("Fatal: Failed executing match.fail on server: the server stopped before it was sent") !=
            std::string::npos)
            fatal.push_back(line);
    ASSERT_EQ(fatal.size(), 1u) << server->Output();
    EXPECT_NE(fatal[0].find("error=the battle server is stopping"), std::string::npos) << fatal[0];
    // p1 is the seat that moved first, which may be either player.
    EXPECT_TRUE(fatal[0].find("p1=alice") != std::string::npos || fatal[0].find("p1=bob") != std::string::npos)
        << fatal[0];
    EXPECT_NE(server->Output().find("1 reports were not sent"), std::string::npos);
}

TEST_F(BattleServerStopTest, AKilledServerReportsItsUnfinishedMatchesFailedOnceAfterARestartAndNeverStartsThemOver)
{
    test::TestBackendProcess backend;
    // All three starts below use this folder, so what the killed server left there is found by the
    // next one. It is declared outside the scopes so that it outlives each server.
    const test::TempDir folder;
    auto options = Reporting(backend);
    options.folder = folder.Path();
    std::vector<Seat> seats;
    {
        auto server = StartServer(options);
        StartMatches(*server, seats);
        ASSERT_EQ(ReportedTokens(backend, "match.start", MATCHES).size(), static_cast<std::size_t>(MATCHES));
        // SIGKILL cannot be caught, so the server gets no chance to end its matches or send
        // reports.
        server->Signal(SIGKILL);
        ASSERT_TRUE(server->WaitExit(std::chrono::seconds(10)));
    }
    // Nothing was reported at the time of death, so the failures seen after the restart come from
    // the new process.
    EXPECT_TRUE(ReportedTokens(backend, "match.fail", 0, std::chrono::seconds(0)).empty());
    {
        auto server = StartServer(options);
        EXPECT_EQ(MatchNumbers(ReportedTokens(backend, "match.fail", MATCHES)), AllMatches()) << server->Output();
        // A returning player learns the match is over; nothing starts again.
        Seat again = Connect(*server, "a3");
        Join(again, "match-3");
        const auto complete = again.client->Expect<GameCompleteData>("gamecomplete");
        ASSERT_TRUE(complete) << again.client->LastError();
        EXPECT_EQ(complete->reason, "Error");
        EXPECT_TRUE(again.client->ClosedByServer());
        // An orderly stop this time, before the last start uses the same folder.
        EXPECT_EQ(server->Stop(), 0) << server->Output();
    }
    {
        // A second restart reports nothing again and still answers the match's end.
        auto server = StartServer(options);
        Seat again = Connect(*server, "b7");
        Join(again, "match-7");
        const auto complete = again.client->Expect<GameCompleteData>("gamecomplete");
        ASSERT_TRUE(complete) << again.client->LastError();
        EXPECT_EQ(complete->reason, "Error");
    }
    // Still 20 after two restarts, so the second one repeated no report. The same count for
    // match.start below shows that the two returning players opened no new match.
    EXPECT_EQ(ReportedTokens(backend, "match.fail", 0, std::chrono::seconds(0)).size(),
              static_cast<std::size_t>(MATCHES));
    EXPECT_EQ(ReportedTokens(backend, "match.start", 0, std::chrono::seconds(0)).size(),
              static_cast<std::size_t>(MATCHES));
}

TEST_F(BattleServerProcessTest, AJoinWithNoSeatOrAnOverlongPlayerIdIsClosedAtOnce)
{
    auto server = StartServer();
    Seat a = Connect(*server, "alice");
    Seat b = Connect(*server, "bob");
    StartMatch(a, b, "match-full");
    // Both seats are taken and carol is neither alice nor bob, so this is not a rejoin.
    Seat third = Connect(*server, "carol");
    Join(third, "match-full");
    EXPECT_TRUE(third.client->ClosedByServer(std::chrono::seconds(2)));
    EXPECT_TRUE(server->WaitForLine("finds no free seat; refused"));

    // One byte over the limit checks the boundary, and the two million characters check an id far
    // beyond it. The result of the send is not checked, because the connection may be closed while
    // the record is still being written.
    for (const std::size_t length : {TcpGameServer::MAX_PLAYER_ID_BYTES + 1, std::size_t(2'000'000)}) {
        Seat longId = Connect(*server, std::string(length, 'x'));
        // A record this large does not fit one frame: the id is refused by its length either way.
        longId.client->Send("joingame", longId.Req(PlayerJoinData("match-long", longId.id)));
        EXPECT_TRUE(longId.client->ClosedByServer(std::chrono::seconds(2))) << length;
    }
    // The match itself goes on.
    ASSERT_TRUE(a.client->Send("ping", a.Req(PingData())));
    ASSERT_TRUE(a.client->Expect<PingData>("ping")) << a.client->LastError();
}

// The executables' command lines: --help answers and starts nothing; anything else is refused.
TEST(ServerExecutablesTest, HelpIsAnsweredWithoutStartingAndAnUnknownArgumentIsRefused)
{
    // No server fixture is needed here: the programs are run directly and must end by themselves.
    const test::TempDir folder;
    // Each program with the words its help text must contain, so an option or setting dropped from
    // the help is noticed.
    const struct {
        const char* exe;
        std::vector<std::string> mentions;
    } tools[] = {
        {QEL_BATTLE_SERVER_EXE, {"QEL_JOIN_SECRET", "joinSecret", "reportDrainSeconds", "SIGTERM", "Exit codes"}},
        {QEL_BOT_SERVICE_EXE, {"QEL_JOIN_SECRET", "acceptedBattleServers", "SIGTERM", "Exit codes"}},
        {QEL_TEST_BACKEND_EXE, {"--port", "--join-secret"}},
        {QEL_LOAD_TEST_EXE, {"--tcp", "--passive", "QEL_JOIN_SECRET"}},
    };
    for (const auto& tool : tools) {
        {
            test::ChildProcess help(tool.exe, {"--help"}, folder.Path());
            const auto status = help.WaitExit(std::chrono::seconds(10));
            ASSERT_TRUE(status) << tool.exe;
            EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << tool.exe << "\n" << help.Output();
            const std::string text = help.Output();
            for (const auto& word : tool.mentions)
                EXPECT_NE(text.find(word), std::string::npos) << tool.exe << " " << word;
            // Neither phrase may appear: they would show that the program had begun to start up
            // despite --help.
            EXPECT_EQ(text.find("listening"), std::string::npos) << text;
            EXPECT_EQ(text.find("starting at"), std::string::npos) << text;
        }
        test::ChildProcess bad(tool.exe, {"--no-such-option"}, folder.Path());
        const auto status = bad.WaitExit(std::chrono::seconds(10));
        ASSERT_TRUE(status) << tool.exe;
        // An unknown argument has its own exit code, 2, and the message must repeat the argument
        // that was not understood.
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 2) << tool.exe << "\n" << bad.Output();
        EXPECT_NE(bad.Output().find("--no-such-option"), std::string::npos) << bad.Output();
    }
}

TEST_F(BattleServerProcessTest, AMisspeltKeyWarnsWithTheNearestKeyAndAPortInUseIsNamed)
{
    {
        // The misspelt key does not keep the server from starting; it is ignored with a warning.
        // The inner scope ends this server before the second part begins.
        auto server = StartServer({"\"joinSecrt\":\"0123456789abcdef0123\"", {}, true});
        EXPECT_TRUE(server->WaitForLine("unknown key \"joinSecrt\" is ignored (did you mean \"joinSecret\"?)"))
            << server->Output();
    }
    boost::asio::io_context io;
    // Takes a free port and keeps it open until the test ends, so the server's attempt to bind the
    // same address must fail.
    boost::asio::ip::tcp::acceptor taken(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
    const int port = taken.local_endpoint().port();
    const BattleServerProcess::Options options{"\"port\":" + std::to_string(port), {}, true};
    // Built directly because StartServer expects a server that becomes ready.
    BattleServerProcess server(options);
    const auto status = server.WaitExit(std::chrono::seconds(20));
    ASSERT_TRUE(status) << server.Output();
    // A port that cannot be opened has its own exit code, 4, so an operator can tell it from the 2
    // for a bad command line.
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 4) << server.Output();
    EXPECT_NE(server.Output().find("127.0.0.1:" + std::to_string(port) + ": cannot bind: Address already in use"),
              std::string::npos)
        << server.Output();
    // The message should read as one for an operator, with no library source file named in it.
    EXPECT_EQ(server.Output().find(".hpp"), std::string::npos) << server.Output();
}

}  // namespace
}  // namespace qel

namespace qel {
namespace {

// At "warnings only" a whole match writes no Debug line: the boards' own lines obey the level.
TEST_F(BattleServerProcessTest, AtWarningsOnlyAMatchWritesNoDebugLines)
{
    auto server = StartServer({"\"logLevel\":2", {}, true});
    Seat a = Connect(*server, "alice");
    Seat b = Connect(*server, "bob");
    StartMatch(a, b, "match-quiet");
    auto [mover, waiter] = Mover(a, b);
    for (int turn = 1; turn <= 3; ++turn) {
        ASSERT_TRUE(mover->client->Send("endturn", mover->Req(TurnEndData(turn))));
        ASSERT_TRUE(mover->client->Expect<TurnEndData>("endturn")) << mover->client->LastError();
        ASSERT_TRUE(waiter->client->Expect<TurnEndData>("endturn")) << waiter->client->LastError();
        std::swap(mover, waiter);
    }
    ASSERT_TRUE(a.client->Send("surrender", a.Req(SurrenderData())));
    ASSERT_TRUE(a.client->Expect<GameCompleteData>("gamecomplete")) << a.client->LastError();
    // The server is stopped before its lines are read, so the log is complete up to the end of the
    // match.
    EXPECT_EQ(server->Stop(), 0);
    // From the start of serving on (the game data's load says its version once before).
    bool serving = false;
    for (const auto& line : server->Lines()) {
        // Once set, the flag stays set, so the "listening" line and everything after it are
        // checked.
        serving = serving || line.find("Server is listening on") != std::string::npos;
        if (serving) {
            EXPECT_EQ(line.find(" Debug: "), std::string::npos) << line;
        }
    }
    // Without this the loop would pass on a log that never reached the "listening" line, having
    // checked nothing.
    EXPECT_TRUE(serving);
}

}  // namespace
}  // namespace qel
