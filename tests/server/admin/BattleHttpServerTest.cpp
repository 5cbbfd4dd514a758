/*
 * Starts a real BattleHttpServer on the loopback interface with a fake admin behind it and talks
 * to it over blocking sockets. The server runs on the fixture's two pool threads while the test
 * thread plays the client, so a request can wait for its answer without an event loop of its own.
 * Covered are the token check, the page text and its escaping, the status lines, and whether other
 * clients are still served beside broken or slow ones. Start must come before any request, since
 * the port is known only from the running server.
 */
#include "server/admin/BattleHttpServer.h"
#include "server/admin/IBattleAdmin.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qel {
namespace {

namespace http = boost::beast::http;

class FakeAdmin final : public IBattleAdmin {
public:
    std::string KillGame(const std::string& token) override
    {
        // Recorded before the answer is chosen, so unknown tokens are listed too and the list
        // shows which requests got past the token check.
        kills.push_back(token);
        return token == "live" ? "OK" : "Game Not Found";
    }
    std::string DebugGetStat() override { return "Matches = 1, Players = 2"; }
    std::string DebugGetGameList() override
    {
        // The message carries characters that are special in HTML, so that a test can see them
        // escaped.
        if (failList)
            throw std::runtime_error("list <failed> & stopped");
        return "Token = <script>alert(1)</script> p1 = a Ready p2 = b Ready Duration = 3 Turn = 1\n";
    }
    std::vector<std::string> kills;
    bool failList = false;
};

struct Answer {
    int status = 0;
    std::string reason;
    std::string body;
};

class BattleHttpServerTest : public ::testing::Test {
protected:
    // Absent and empty tokens are separate inputs, hence the optional. The method returns void
    // because ASSERT_TRUE leaves its function with a plain return.
    void Start(std::optional<std::string> token)
    {
        // Port 0 lets the system pick a free port; clients then ask LocalPort for it.
        _server = BattleHttpServer::Create(_pool.get_executor(), "127.0.0.1", 0, _admin, std::move(token));
        std::string error;
        ASSERT_TRUE(_server->Start(&error)) << error;
    }
    void TearDown() override
    {
        // The server is null if a test never got as far as Start. Stopping comes before the join,
        // which waits for outstanding work and would not return while the server still had some.
        if (_server)
            _server->Stop();
        _pool.join();
    }

    Answer Get(const std::string& target, http::verb verb = http::verb::get)
    {
        // The context is never run: all calls on this socket are synchronous, and connection
        // failures throw and so fail the test. Each call opens its own connection.
        boost::asio::io_context io;
        boost::asio::ip::tcp::socket socket(io);
        socket.connect({boost::asio::ip::make_address_v4("127.0.0.1"), static_cast<unsigned short>(_server->LocalPort())});
        // The 11 is Beast's notation for HTTP/1.1.
        http::request<http::string_body> req{verb, target, 11};
        req.set(http::field::host, "127.0.0.1");
        http::write(socket, req);
        boost::beast::flat_buffer buffer;
        http::response<http::string_body> res;
        http::read(socket, buffer, res);
        return {static_cast<int>(res.result_int()), std::string(res.reason()), res.body()};
    }

    boost::asio::thread_pool _pool{2};
    FakeAdmin _admin;
    std::shared_ptr<BattleHttpServer> _server;
};

TEST_F(BattleHttpServerTest, PagesAnswerOnlyWithTheToken)
{
    Start("s3cret-token");
    struct Case {
        std::string target;
        http::verb verb;
        int status;
        // An empty string is found in any body, so rows with "" check nothing here; refused
        // requests are covered by the test for an empty body below.
        std::string contains;  // in the body
    };
    // A missing, wrong, repeated or lengthened token gives 500, while an unknown path, a path in
    // other letter case or a POST gives 404. Parameters other than the secure token are echoed
    // ahead of the page text. In the last authorised kill the percent-encoded angle brackets reach
    // the admin decoded and appear in the page escaped.
    const Case cases[] = {
        {"/stats?secure_token=s3cret-token", http::verb::get, 200, "Matches = 1, Players = 2"},
        {"/stats?x=1&secure_token=s3cret-token", http::verb::get, 200, "        x=1\nMatches = 1"},
        {"/stats", http::verb::get, 500, ""},
        {"/stats?secure_token=wrong", http::verb::get, 500, ""},
        {"/stats?secure_token=s3cret-token&secure_token=s3cret-token", http::verb::get, 500, ""},
        {"/stats?secure_token=s3cret-tokenX", http::verb::get, 500, ""},
        {"/stats?secure_token=s3cret-token", http::verb::post, 404, ""},
        {"/Stats?secure_token=s3cret-token", http::verb::get, 404, ""},
        {"/nothing", http::verb::get, 404, ""},
        {"/games?secure_token=s3cret-token", http::verb::get, 200, "Token = &lt;script&gt;alert(1)&lt;/script&gt;"},
        {"/killGame?token=live&secure_token=s3cret-token", http::verb::get, 200, "token=live\nOK"},
        {"/killGame?secure_token=s3cret-token", http::verb::get, 200, "\nGame Not Found"},
        {"/killGame?token=%3Cb%3E&secure_token=s3cret-token", http::verb::get, 200, "token=&lt;b&gt;\nGame Not Found"},
        {"/killGame?token=live", http::verb::get, 500, ""},
    };
    for (const auto& c : cases) {
        const Answer answer = Get(c.target, c.verb);
        EXPECT_EQ(answer.status, c.status) << c.target;
        EXPECT_NE(answer.body.find(c.contains), std::string::npos) << c.target << "\n" << answer.body;
        // Searches for just the start of the token, so that a partial echo is caught as well, on
        // refused pages and on good ones.
        EXPECT_EQ(answer.body.find("s3cret"), std::string::npos) << c.target;
        if (c.status != 200) {
            EXPECT_TRUE(answer.body.empty()) << c.target;
        }
    }
    // Only the two authorised kill requests reached the registry.
    EXPECT_EQ(_admin.kills, (std::vector<std::string>{"live", "", "<b>"}));
    const Answer ok = Get("/stats?secure_token=s3cret-token");
    EXPECT_EQ(ok.reason, "The request was fulfilled.");
    // With no other parameter to echo, the page text is a line break followed by the statistics.
    EXPECT_EQ(ok.body, BattleHttpServer::PageData("\nMatches = 1, Players = 2"));
    EXPECT_EQ(Get("/stats").reason,
              "The server encountered an unexpected condition which prevented it from fulfilling the request.");
    EXPECT_EQ(Get("/x").reason, "The server has not found anything matching the URI given.");
}

TEST_F(BattleHttpServerTest, WithoutAConfiguredTokenEveryPageIsRefused)
{
    // The requests below send an empty token, which equals the configured one in the second round;
    // it must be refused all the same.
    for (const std::optional<std::string>& token : {std::optional<std::string>(), std::optional<std::string>("")}) {
        _admin.kills.clear();
        Start(token);
        for (const char* target : {"/stats?secure_token=", "/games", "/killGame?token=live&secure_token="})
            EXPECT_EQ(Get(target).status, 500) << target;
        EXPECT_TRUE(_admin.kills.empty());
        // Stopped here because the next Start replaces the pointer. The pool is not joined until
        // TearDown, so the second server can use it. TearDown stops the last server once more, so
        // Stop has to bear being called twice.
        _server->Stop();
    }
}

TEST_F(BattleHttpServerTest, AFailingPageShowsItsMessageEscapedAndNoMore)
{
    Start("t0ken-value");
    _admin.failList = true;
    const Answer answer = Get("/games?secure_token=t0ken-value");
    // The admin's exception ends up as the page text under status 200, without the leading line
    // break of a normal page.
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, BattleHttpServer::PageData("list &lt;failed&gt; &amp; stopped"));
}

TEST_F(BattleHttpServerTest, ABrokenOrSlowRequestDoesNotStopTheServer)
{
    Start("t0ken-value");
    boost::asio::io_context io;
    const boost::asio::ip::tcp::endpoint endpoint{boost::asio::ip::make_address_v4("127.0.0.1"),
                                                  static_cast<unsigned short>(_server->LocalPort())};
    // A client that never finishes its request, one that sends garbage, one with a huge header.
    boost::asio::ip::tcp::socket idle(io);
    // Declared outside the blocks below, so this connection stays open and unfinished while the
    // later clients are served.
    idle.connect(endpoint);
    // A request line without the blank line that ends the headers, so the server has to keep
    // waiting for more.
    boost::asio::write(idle, boost::asio::buffer(std::string("GET /stats HTTP/1.1\r\n")));
    {
        boost::asio::ip::tcp::socket garbage(io);
        garbage.connect(endpoint);
        boost::asio::write(garbage, boost::asio::buffer(std::string("\x01\x02\x03 nonsense\r\n\r\n")));
        char buffer[1024];
        boost::system::error_code ec;
        // On an error n is 0 and the search for 400 fails, so a silent close does not pass as an
        // answer.
        const std::size_t n = garbage.read_some(boost::asio::buffer(buffer), ec);
        EXPECT_NE(std::string(buffer, n).find("400"), std::string::npos);
    }
    {
        boost::asio::ip::tcp::socket big(io);
        big.connect(endpoint);
        // One header value of 64 x 1024 = 65536 bytes.
        const std::string request = "GET /stats HTTP/1.1\r\nX-Big: " + std::string(64 * 1024, 'a') + "\r\n\r\n";
        boost::system::error_code ec;
        // The server may close before it has taken everything; the error code form keeps that from
        // throwing.
        boost::asio::write(big, boost::asio::buffer(request), ec);
        char buffer[1024];
        big.read_some(boost::asio::buffer(buffer), ec);  // an answer or a close, never a hang
    }
    EXPECT_EQ(Get("/stats?secure_token=t0ken-value").status, 200);
}

// A slowloris from one address: 40 connections that send a header line a second and never end
// their request. The operator's requests from another address are all answered, and the slow
// connections are cut off within a few seconds.
TEST_F(BattleHttpServerTest, AdminRequestsAreAnsweredWhileOneAddressHoldsSlowConnections)
{
    Start("t0ken-value");
    boost::asio::io_context io;
    const boost::asio::ip::tcp::endpoint endpoint{boost::asio::ip::make_address_v4("127.0.0.1"),
                                                  static_cast<unsigned short>(_server->LocalPort())};
    std::vector<boost::asio::ip::tcp::socket> slow;
    for (int i = 0; i < 40; ++i) {
        slow.emplace_back(io);
        slow.back().open(boost::asio::ip::tcp::v4());
        // Binding to a second loopback address makes these clients differ from the one Get uses.
        // The socket must be opened before it can be bound, and port 0 leaves the local port to
        // the system.
        slow.back().bind({boost::asio::ip::make_address_v4("127.0.0.2"), 0});
        boost::system::error_code ec;
        slow.back().connect(endpoint, ec);
        // A connection that is turned away is no failure of the test, so errors are only noted;
        // the same goes for the writes below.
        if (!ec)
            boost::asio::write(slow.back(), boost::asio::buffer(std::string("GET /stats HTTP/1.1\r\n")), ec);
    }
    const auto started = std::chrono::steady_clock::now();
    int answered = 0;
    for (int i = 0; i < 27; ++i) {
        for (auto& socket : slow) {
            boost::system::error_code ec;
            boost::asio::write(socket, boost::asio::buffer(std::string("X-Slow: 1\r\n")), ec);
        }
        // Adds 1 for a status of 200 and 0 otherwise, so the total reaches 27 only if no request
        // was refused while the slow connections were being fed.
        answered += Get("/stats?secure_token=t0ken-value").status == 200;
    }
    EXPECT_EQ(answered, 27);
    // Every slow connection is closed by the server within its request time.
    for (auto& socket : slow) {
        char buffer[64];
        boost::system::error_code ec;
        // Drops whatever arrives and ends on the error a close or reset brings. The read blocks as
        // long as the server keeps the connection open, so the time check below is reached only
        // after the last one is gone.
        while (!ec)
            socket.read_some(boost::asio::buffer(buffer), ec);
    }
    // The clock started once the connections had been opened, so the limit covers the 27 requests
    // as well, with five seconds to spare over the server's own timeout.
    EXPECT_LT(std::chrono::steady_clock::now() - started,
              std::chrono::seconds(HttpServerBase::REQUEST_TIMEOUT_SECONDS + 5));
}

}  // namespace
}  // namespace qel
