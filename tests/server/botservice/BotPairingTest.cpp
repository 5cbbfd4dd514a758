// The matchmaker of the test backend pairs a player left alone with a bot from the real bot
// service: the player hears "ingame" with the bot's id, joins the battle server with the token
// "match.info" signs, and the two play the match out to its end report.

#include "foundation/http/HttpClient.h"
#include "foundation/time/ClockService.h"
#include "net/support/TestBackendProcess.h"
#include "net/support/TestHttp.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardDescription.h"
#include "rules/cards/CardList.h"
#include "rules/cards/DeckCardList.h"
#include "server/botservice/NetworkBot.h"
#include "server/support/BattleServerProcess.h"
#include "server/support/BotServiceProcess.h"
#include "server/support/PackedGameDataTest.h"
#include "server/support/PlayableDeckIds.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace qel {
namespace {

using test::BattleServerProcess;
using test::BotServiceProcess;
using test::TestBackendProcess;
using test::HttpGetResponse;
using test::Recorded;
namespace websocket = boost::beast::websocket;

// Distinctive text, so that a search of the recorded requests can tell whether the token got into
// them.
constexpr const char* ADMIN_TOKEN = "planted-admin-token-41d7";
// The backend, the battle server and the bot service must all get this same value, or the joins
// are not confirmed.
constexpr const char* JOIN_SECRET = "planted-join-secret-2b9e";

// Throws on text that is not JSON or not an object, which fails the running test.
boost::json::object Json(const HttpResponse& response)
{
    return boost::json::parse(response.body).as_object();
}

// Binding to port 0 lets the system choose a free port. The acceptor closes on return, which
// releases the number for the process that is to listen on it.
int FreePort()
{
    boost::asio::io_context probe;
    boost::asio::ip::tcp::acceptor acceptor(probe, {boost::asio::ip::make_address("127.0.0.1"), 0});
    return acceptor.local_endpoint().port();
}

std::string DeckIds() { return test::PlayableDeckIds(); }

// One signed-in player on the matchmaking channel; reads time out after `limit`.
class Seeker {
public:
    // Signs in over HTTP first, because the websocket address carries the token from that reply.
    // Different local ids stand for different players.
    Seeker(const TestBackendProcess& backend, const std::string& localId) : _ws(_io)
    {
        const auto reply = Json(HttpGetResponse(backend.Url("/auth.php?method=auth.authenticate&type=LOCALID&local_id=" + localId)));
        userId = std::string(reply.at("user_id").as_string());
        token = std::string(reply.at("token").as_string());
        boost::asio::ip::tcp::resolver resolver(_io);
        _ws.next_layer().connect(resolver.resolve("127.0.0.1", std::to_string(backend.Port())));
        _ws.handshake("127.0.0.1", "/ws?token=" + token);
        // The greeting is read here, so the first Next() in a test returns the answer to its first
        // Send(). EXPECT is used because a fatal ASSERT cannot return from a constructor.
        EXPECT_EQ(Next().at("status").as_string(), "normal");
    }
    void Send(const std::string& text) { _ws.write(boost::asio::buffer(text)); }
    // Takes exactly one message off the channel, in the order of arrival. A test therefore has to
    // read each status it expects, even one it does not care about, before it can see the next.
    boost::json::object Next(std::chrono::seconds limit = std::chrono::seconds(15))
    {
        _ws.next_layer().expires_after(limit);
        boost::beast::flat_buffer buffer;
        _ws.read(buffer);
        return boost::json::parse(boost::beast::buffers_to_string(buffer.data())).as_object();
    }

    std::string userId;
    std::string token;

private:
    // Must stay declared before the stream, which is built on it and has to be destroyed first.
    boost::asio::io_context _io;
    websocket::stream<boost::beast::tcp_stream> _ws;
};

constexpr const char* FIND = R"({"method":"find_opponent","deck_id":"1","use_customization":false})";

// Runs the backend, the battle server and the bot service as separate processes. They are started
// by Start() and not in SetUp, since each test chooses its own wait and bot service port.
class BotPairingTest : public test::PackedGameDataTest {
protected:
    // `botServicePort`: where the backend is told the bot service listens.
    void Start(double pairAfter, int botServicePort)
    {
        // Both ports are picked up front: the backend is told them on its command line, yet it
        // must start first because the other two processes need its URL.
        const int battlePort = FreePort();
        const int botsPort = FreePort();
        battleAddress = "127.0.0.1:" + std::to_string(battlePort);
        // A botServicePort of 0 means the real service. Start(0.2, p) names port p instead, while
        // the real bot service still runs on botsPort, unknown to the backend.
        backend = std::make_unique<TestBackendProcess>(
            std::vector<std::string>{"--bot-deck", DeckIds(), "--battle-server", battleAddress, "--join-secret",
                                     JOIN_SECRET, "--pair-bot-after", std::to_string(pairAfter), "--bot-service",
                                     "http://127.0.0.1:" + std::to_string(botServicePort ? botServicePort : botsPort)},
            std::map<std::string, std::string>{{"SECURE_WEB_TOKEN", ADMIN_TOKEN}});
        ASSERT_GT(backend->Port(), 0);
        BattleServerProcess::Options options;
        options.withBundles = true;
        options.wholeConfig = R"({"port":)" + std::to_string(battlePort) +
                              R"(,"adminPort":0,"listenAddress":"127.0.0.1","threads":4})";
        options.env = {{"QEL_CALLBACK_URL", backend->Url("/entry.php")}, {"QEL_JOIN_SECRET", JOIN_SECRET}};
        battle = std::make_unique<BattleServerProcess>(options);
        ASSERT_TRUE(battle->WaitReady()) << battle->Output();
        bots = std::make_unique<BotServiceProcess>(backend->Url("/entry.php"), battlePort, ADMIN_TOKEN, JOIN_SECRET,
                                                   botsPort);
        // The backend already holds this number, so a service listening on another port would
        // never be called.
        ASSERT_EQ(bots->Port(), botsPort) << bots->Process().Output();
    }
    void TearDown() override
    {
        // Stops in the reverse order of the start, so that no process outlives one it reports to.
        // The base class comes last.
        bots.reset();
        battle.reset();
        backend.reset();
        PackedGameDataTest::TearDown();
    }

    std::vector<std::string> Methods()
    {
        std::vector<std::string> out;
        for (const auto& request : Recorded(*backend))
            out.emplace_back(request.at("method").as_string());
        return out;
    }
    // Fetches the recorded requests anew on each call, so it can be polled in a loop.
    std::size_t Count(const std::string& method)
    {
        const auto all = Methods();
        return static_cast<std::size_t>(std::count(all.begin(), all.end(), method));
    }

    std::string battleAddress;
    std::unique_ptr<TestBackendProcess> backend;
    std::unique_ptr<BattleServerProcess> battle;
    std::unique_ptr<BotServiceProcess> bots;
};

TEST_F(BotPairingTest, ALonePlayerIsPairedWithABotAndTheyPlayTheMatchToItsEnd)
{
    // One second alone before a bot is asked for, and 0 to have the real bot service called.
    Start(1.0, 0);
    Seeker player(*backend, "lone");
    const auto asked = std::chrono::steady_clock::now();
    player.Send(FIND);
    EXPECT_EQ(player.Next().at("status").as_string(), "findmatch");
    const auto found = player.Next();
    ASSERT_EQ(found.at("status").as_string(), "ingame") << boost::json::serialize(found);
    // A tenth of a second of slack under the 1.0 s wait; an earlier pairing would mean the wait
    // was skipped.
    EXPECT_GE(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(900));
    const std::string matchToken(found.at("data").at("token").as_string());
    const std::string botId(found.at("data").at("enemyId").as_string());
    EXPECT_EQ(found.at("data").at("srv").as_string(), battleAddress);
    EXPECT_NE(botId, player.userId);

    // The player joins as the client does: "match.info" signs the token for its own id.
    const auto info = Json(HttpGetResponse(backend->Url("/entry.php?method=match.info&match_token=" + matchToken + "&token=" + player.token)));
    ASSERT_TRUE(info.at("success").as_bool()) << boost::json::serialize(info);
    boost::asio::thread_pool io{2};
    ClockService clock;
    // A NetworkBot plays the player's side too, under the player's own id. The clock and the
    // thread pool are declared before it and so outlive it.
    NetworkBot seat(clock, io.get_executor(), 0);
    // The token used here is the one from "match.info", not the matchToken that was pushed with
    // "ingame".
    seat.Start(player.userId, battleAddress, std::string(info.at("match").at("token").as_string()), FirstPlayableDeck());
    ASSERT_TRUE(seat.WaitForEnd(120'000)) << battle->Output() << bots->Process().Output();
    EXPECT_TRUE(seat.GetResult().completed);
    seat.Stop();

    // The bot took the id the player was told, and the backend heard the whole match.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The seat can see the end of the match before the battle server's report reaches the backend,
    // so the report is polled for. If it never comes, p1 and p2 stay empty and the check below
    // fails.
    while (Count("match.end") == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::string p1, p2;
    for (const auto& request : Recorded(*backend)) {
        if (request.at("method") != "match.end")
            continue;
        // Arguments are recorded as a list of [name, value] arrays, not as an object, so they are
        // searched by name.
        for (const auto& pair : request.at("args").as_array()) {
            if (pair.as_array()[0] == "p1")
                p1 = pair.as_array()[1].as_string();
            if (pair.as_array()[0] == "p2")
                p2 = pair.as_array()[1].as_string();
        }
    }
    // Which of the two becomes p1 is left open; only the pair of ids has to be right.
    EXPECT_TRUE((p1 == botId && p2 == player.userId) || (p2 == botId && p1 == player.userId)) << p1 << " " << p2;
    // Exactly one of each: the player's single search must not call for a second bot.
    EXPECT_EQ(Count("bots.init"), 1u);
    EXPECT_EQ(Count("pair_bot"), 1u);
    EXPECT_EQ(battle->Output().find("not confirmed"), std::string::npos) << battle->Output();
    // The bot service's secure token is not recorded.
    EXPECT_EQ(HttpGetResponse(backend->Url("/_test/requests")).body.find(ADMIN_TOKEN), std::string::npos);
}

TEST_F(BotPairingTest, PlayersWhoMeetInTimeOrStopLookingGetNoBot)
{
    // With a wait of 1.5 s, players a and b have time to meet before a bot is called.
    Start(1.5, 0);
    // Two players within the wait play each other.
    Seeker a(*backend, "a");
    Seeker b(*backend, "b");
    a.Send(FIND);
    // Reading this before b sends makes sure that a is already waiting when b's search arrives.
    EXPECT_EQ(a.Next().at("status").as_string(), "findmatch");
    b.Send(FIND);
    const auto toA = a.Next();
    ASSERT_EQ(toA.at("status").as_string(), "ingame");
    EXPECT_EQ(toA.at("data").at("enemyId").as_string(), b.userId);
    // The first answer to b is already "ingame": with an opponent waiting there is no "findmatch"
    // before it.
    EXPECT_EQ(b.Next().at("status").as_string(), "ingame");
    // A search stopped before its wait ends calls no bot; made again, its wait starts anew.
    Seeker c(*backend, "c");
    // Taken before the request is sent, so the first wait would be over by about 1.5 s after this
    // moment.
    const auto first = std::chrono::steady_clock::now();
    c.Send(FIND);
    EXPECT_EQ(c.Next().at("status").as_string(), "findmatch");
    c.Send(R"({"method":"stop_find_opponent"})");
    EXPECT_EQ(c.Next().at("status").as_string(), "normal");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto again = std::chrono::steady_clock::now();
    c.Send(FIND);
    EXPECT_EQ(c.Next().at("status").as_string(), "findmatch");
    // 1.8 s is past the end of the first wait at 1.5 s but before that of the second, which began
    // after the 0.5 s sleep and ends at about 2.0 s. A stop that was ignored would show as a call
    // here.
    std::this_thread::sleep_until(first + std::chrono::milliseconds(1800));
    // Also covers a and b, whose searches began earlier still.
    EXPECT_EQ(Count("pair_bot"), 0u);
    EXPECT_EQ(Count("bots.init"), 0u);
    const auto paired = c.Next();
    EXPECT_EQ(paired.at("status").as_string(), "ingame");
    // If the first wait had run on, the bot would come about 1.0 s after the second request; 1.4 s
    // is out of its reach and leaves 0.1 s of slack under the full wait.
    EXPECT_GE(std::chrono::steady_clock::now() - again, std::chrono::milliseconds(1400));
    EXPECT_EQ(Count("pair_bot"), 1u);
}

TEST_F(BotPairingTest, ABotServiceThatCannotBeReachedEndsTheSearch)
{
    // A port held bound but never listened on: connects are refused, and no other test's process
    // can take it meanwhile.
    boost::asio::io_context io;
    // Lives until the end of the test, which keeps the port taken for as long as the backend may
    // try it.
    boost::asio::ip::tcp::socket held(io);
    held.open(boost::asio::ip::tcp::v4());
    held.bind({boost::asio::ip::make_address("127.0.0.1"), 0});
    // Only the backend is given the held port, and the short wait brings the failing call quickly.
    Start(0.2, held.local_endpoint().port());
    Seeker player(*backend, "unlucky");
    player.Send(FIND);
    EXPECT_EQ(player.Next().at("status").as_string(), "findmatch");
    // The player is put back to "normal" rather than left searching for ever.
    EXPECT_EQ(player.Next().at("status").as_string(), "normal");
    // The backend's output is read on a thread of its own: the line may come a moment after the push.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (backend->Process().Output().find("the bot service cannot be reached") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_NE(backend->Process().Output().find("the bot service cannot be reached"), std::string::npos)
        << backend->Process().Output();
}

} // namespace
} // namespace qel
