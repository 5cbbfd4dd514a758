// The test backend is a fixture, but tests and local runs lean on it: what they rely on is
// checked here against the real executable.

#include "foundation/http/HttpClient.h"
#include "net/support/TestBackendProcess.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/json/parse.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <utility>

namespace qel {
namespace {

using test::TestBackendProcess;
namespace websocket = boost::beast::websocket;

// Performs one blocking request. An empty body leaves the request's default method in place; any
// other body turns it into a form POST, so the caller passes text that is already form-encoded.
HttpResponse Send(const std::string& url, const std::string& body = {})
{
    HttpRequest request;
    request.url = url;
    if (!body.empty()) {
        request.method = "POST";
        request.body = body;
        request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    }
    return HttpClient::Perform(request);
}

// Parsing throws on a body that is not JSON, which ends the calling test with that error. The
// object is returned by value and outlives the temporary it was parsed into.
boost::json::object Json(const HttpResponse& response)
{
    return boost::json::parse(response.body).as_object();
}

// Opens a new session for localId and returns its token. The id goes into the URL as it is, so it
// must need no escaping. Signing in twice with one id gives the same user but a different token.
std::string SignIn(const TestBackendProcess& backend, const std::string& localId)
{
    const auto reply = Json(Send(backend.Url("/auth.php?method=auth.authenticate&type=LOCALID&local_id=" + localId)));
    EXPECT_TRUE(reply.at("success").as_bool());
    return std::string(reply.at("token").as_string());
}

// A blocking websocket client for the matchmaking channel. The constructor connects and shakes
// hands with the session token in the query, and throws if either step is refused, so an existing
// object means an admitted session.
class Matchmaker {
public:
    Matchmaker(int port, const std::string& token) : _ws(_io)
    {
        boost::asio::ip::tcp::resolver resolver(_io);
        boost::asio::connect(_ws.next_layer(), resolver.resolve("127.0.0.1", std::to_string(port)));
        _ws.handshake("127.0.0.1", "/ws?token=" + token);
    }
    void Send(const std::string& text) { _ws.write(boost::asio::buffer(text)); }
    // Waits for one whole message with no time limit of its own, so call it only where the backend
    // is due to send one. Messages come out in the order they were sent, and skipping one shifts
    // the calls after it.
    boost::json::object Next()
    {
        boost::beast::flat_buffer buffer;
        _ws.read(buffer);
        return boost::json::parse(boost::beast::buffers_to_string(buffer.data())).as_object();
    }

private:
    // The stream is built on this context, so the context must be declared first and destroyed
    // last.
    boost::asio::io_context _io;
    websocket::stream<boost::asio::ip::tcp::socket> _ws;
};

TEST(TestBackendTest, GateAndSignInNameTheServicesAndIssueASessionPerIdentity)
{
    TestBackendProcess backend;
    ASSERT_GT(backend.Port(), 0);
    const auto gate = Json(Send(backend.Url("/gate?method=gate.configuration"), "client_version=1&try_count=1"));
    EXPECT_TRUE(gate.at("success").as_bool());
    EXPECT_EQ(gate.at("server_url").as_string(), backend.Url("/"));
    EXPECT_EQ(gate.at("data_url").as_string(), backend.Url("/data/"));

    const auto first = Json(Send(backend.Url("/auth.php?method=auth.authenticate&type=LOCALID&local_id=abc")));
    const auto again = Json(Send(backend.Url("/auth.php?method=auth.authenticate&type=LOCALID&local_id=abc")));
    const auto other = Json(Send(backend.Url("/auth.php?method=auth.authenticate&type=LOCALID&local_id=xyz")));
    // The same local id maps to the same user with a fresh token each time; another id maps to
    // another user.
    EXPECT_EQ(first.at("user_id"), again.at("user_id"));
    EXPECT_NE(first.at("token"), again.at("token"));
    EXPECT_NE(first.at("user_id"), other.at("user_id"));
    // Without a local_id the sign-in is refused with 1002, a number that the client's error list
    // maps to ERR::AuthIncorrect.
    EXPECT_EQ(Json(Send(backend.Url("/auth.php?method=auth.authenticate&type=LOCALID"))).at("errorId").as_int64(), 1002);

    // Sign-in credentials are not recorded.
    const std::string log = Send(backend.Url("/_test/requests")).body;
    // "abc" was the local_id of two sign-ins above, so finding it in the recorded requests would
    // mean that the credential was written down.
    EXPECT_EQ(log.find("abc"), std::string::npos) << log;
}

TEST(TestBackendTest, TwoSearchesMakeOneMatchAndBothAreToldTheBattleServer)
{
    TestBackendProcess backend{{"--battle-server", "127.0.0.1:9999"}};
    Matchmaker a(backend.Port(), SignIn(backend, "a"));
    Matchmaker b(backend.Port(), SignIn(backend, "b"));
    // Each connection is greeted with its current status, which has to be read before the search
    // replies can be.
    EXPECT_EQ(a.Next().at("status").as_string(), "normal");
    EXPECT_EQ(b.Next().at("status").as_string(), "normal");
    a.Send(R"({"method":"find_opponent","deck_id":"1","use_customization":false})");
    EXPECT_EQ(a.Next().at("status").as_string(), "findmatch");
    b.Send(R"({"method":"find_opponent","deck_id":null,"use_customization":true})");
    const auto toA = a.Next();
    // The second searcher completes the pair, so its next message is already "ingame" with no
    // "findmatch" in between.
    const auto toB = b.Next();
    ASSERT_EQ(toA.at("status").as_string(), "ingame");
    ASSERT_EQ(toB.at("status").as_string(), "ingame");
    // Both sides share one match token, while each is told the id of the other player.
    EXPECT_EQ(toA.at("data").at("token"), toB.at("data").at("token"));
    EXPECT_EQ(toA.at("data").at("srv").as_string(), "127.0.0.1:9999");
    EXPECT_NE(toA.at("data").at("enemyId"), toB.at("data").at("enemyId"));
}

TEST(TestBackendTest, AMatchsEndSettlesBothRatingsOnceAndPutsTheResultInEachInbox)
{
    TestBackendProcess backend{{"--join-secret", "planted-settle-secret", "--http-key", "settle-key"}};
    struct Player {
        std::string token, id;
    };
    Player players[2];
    for (int i = 0; i < 2; ++i) {
        const auto reply = Json(Send(backend.Url("/auth.php?method=auth.authenticate&type=LOCALID&local_id=p" + std::to_string(i))));
        players[i] = {std::string(reply.at("token").as_string()), std::string(reply.at("user_id").as_string())};
    }
    // Sends the report that ends a match, naming it by token. Leaving out the key uses the one the
    // backend was started with; another key lets a test see the refusal.
    const auto report = [&](const std::string& match, const std::string& winner, const std::string& key = "settle-key") {
        return Json(Send(backend.Url("/entry.php?method=match.end"), "winner=" + winner + "&reason=Win&p1=" + players[0].id +
                                                                       "&p2=" + players[1].id + "&token=" + match +
                                                                       "&http_key=" + key));
    };
    // Each player's results, as content records, oldest first.
    const auto results = [&](const Player& player) {
        std::vector<boost::json::object> out;
        const auto reply = Json(Send(backend.Url("/entry.php?method=messages.get&token=" + player.token)));
        for (const auto& message : reply.at("messages").as_array()) {
            EXPECT_EQ(message.at("type").as_string(), "match_result");
            out.push_back(boost::json::parse(message.at("content").as_string()).as_object());
        }
        return out;
    };

    EXPECT_FALSE(report("m1", players[0].id, "wrong").at("success").as_bool()) << "a refused report settles nothing";
    EXPECT_TRUE(report("m1", players[0].id).at("success").as_bool());
    // The same match is reported twice: the retry succeeds but must not move the ratings or add an
    // inbox message again.
    EXPECT_TRUE(report("m1", players[0].id).at("success").as_bool()) << "a retried report is answered";
    // An empty winner counts as a draw, which still settles the match and raises the games count.
    EXPECT_TRUE(report("m2", "").at("success").as_bool());
    // A winner who is neither p1 nor p2 is answered with success, yet leaves no result behind.
    EXPECT_TRUE(report("m3", "stranger").at("success").as_bool());

    const auto first = results(players[0]);
    const auto second = results(players[1]);
    ASSERT_EQ(first.size(), 2u) << "one result per settled match, none for a winner who did not play";
    ASSERT_EQ(second.size(), 2u);
    struct Expected {
        std::int64_t delta, rating, games, enemyDelta, enemyRating;
    };
    // Rows are players, columns are matches m1 and m2. Both start at 1000: the win moves 16
    // points, giving 1016 and 984, then the draw moves none and only the games count goes from 1
    // to 2.
    const Expected table[2][2] = {{{16, 1016, 1, -16, 984}, {0, 1016, 2, 0, 984}},
                                  {{-16, 984, 1, 16, 1016}, {0, 984, 2, 0, 1016}}};
    for (int p = 0; p < 2; ++p)
        for (int m = 0; m < 2; ++m) {
            const auto& got = (p == 0 ? first : second)[m];
            const Expected& want = table[p][m];
            EXPECT_EQ(got.at("delta").as_int64(), want.delta) << p << " " << m;
            EXPECT_EQ(got.at("rating").as_int64(), want.rating) << p << " " << m;
            EXPECT_EQ(got.at("games_count").as_int64(), want.games) << p << " " << m;
            EXPECT_EQ(got.at("enemy_delta").as_int64(), want.enemyDelta) << p << " " << m;
            EXPECT_EQ(got.at("enemy_rating").as_int64(), want.enemyRating) << p << " " << m;
            EXPECT_EQ(got.at("league").as_int64(), 1);
            // Named by the token the player's client was given for the match.
            const auto info = Json(Send(backend.Url("/entry.php?method=match.info&match_token=m" + std::to_string(m + 1) +
                                                    "&token=" + players[p].token)));
            // Results come oldest first, so index 0 belongs to m1 and index 1 to m2; the token in
            // the record must equal the one match.info gives for that match.
            EXPECT_EQ(got.at("battle_token"), info.at("match").at("token")) << p << " " << m;
        }
}

TEST(TestBackendTest, AStrangerIsRefusedTheMatchmakingChannel)
{
    TestBackendProcess backend;
    // The refusal shows up as a failed websocket handshake, which makes the constructor throw.
    EXPECT_THROW(Matchmaker(backend.Port(), "not-a-session"), std::exception);
}

TEST(TestBackendTest, TheDataFolderIsServedAndNothingOutsideIt)
{
    // Only this process's folder is used, as a place for files. It is declared before the backend
    // that serves from it, so it is destroyed after it.
    TestBackendProcess outside;
    std::filesystem::create_directories(outside.Folder() / "data");
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // request reads it.
    std::ofstream(outside.Folder() / "data" / "ver.json") << R"({"dataVersion":"7","remoteBundles":[]})";
    std::ofstream(outside.Folder() / "secret.txt") << "secret";
    TestBackendProcess backend{{"--data", (outside.Folder() / "data").string()}};
    const auto ver = Send(backend.Url("/data/ver.json"));
    EXPECT_EQ(ver.status, 200);
    EXPECT_EQ(Json(ver).at("dataVersion").as_string(), "7");
    EXPECT_EQ(Send(backend.Url("/data/../secret.txt")).status, 404);
    // The parent step is tried in percent-encoded form too, since a check made before decoding
    // would not see the dots.
    EXPECT_EQ(Send(backend.Url("/data/%2e%2e/secret.txt")).status, 404);
}

// A slow data server for the boot's progress: the data replies wait, the remote calls made
// meanwhile do not.
TEST(TestBackendTest, TheDataDelayHoldsOnlyTheDataServersReplies)
{
    TestBackendProcess outside;
    std::filesystem::create_directories(outside.Folder() / "data");
    std::ofstream(outside.Folder() / "data" / "ver.json") << R"({"dataVersion":"7","remoteBundles":[]})";
    TestBackendProcess backend{{"--data", (outside.Folder() / "data").string(), "--data-delay-ms", "400"}};
    // Returns the status with the time taken, measured on the steady clock so that a change of the
    // system time cannot distort it.
    const auto timed = [](const std::function<int()>& request) {
        const auto start = std::chrono::steady_clock::now();
        const int status = request();
        return std::pair{status, std::chrono::steady_clock::now() - start};
    };
    std::future<std::pair<int, std::chrono::steady_clock::duration>> data =
        std::async(std::launch::async, [&] { return timed([&] { return Send(backend.Url("/data/ver.json")).status; }); });
    const auto call = timed([&] { return Send(backend.Url("/entry.php?method=setSession")).status; });
    EXPECT_EQ(call.first, 200);
    // The limit lies below the 400 ms data delay, so a remote call that had to wait out that delay
    // would fail here.
    EXPECT_LT(call.second, std::chrono::milliseconds(300)) << "a remote call is not held up";
    const auto [status, took] = data.get();
    EXPECT_EQ(status, 200);
    EXPECT_GE(took, std::chrono::milliseconds(400));
}

} // namespace
} // namespace qel
