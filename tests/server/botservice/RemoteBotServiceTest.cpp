/*
 * Runs a bot service inside the test process on a loopback port, sends it plain HTTP requests and
 * checks the pages it returns. What a request sets off is observed in up to three places: the
 * calls a backend process recorded, the service's own bot count, and the connections counted by a
 * battle server that never answers. A test calls StartService with its own options before it asks
 * for a URL, because the port is known only once the service has started. A page can arrive before
 * its bot has connected, so expected connections are polled for, and absent ones are checked after
 * a short sleep.
 */
#include "server/botservice/RemoteBotService.h"

#include "foundation/core/Log.h"
#include "foundation/http/HttpClient.h"
#include "foundation/time/ClockService.h"
#include "net/support/TestBackendProcess.h"
#include "net/support/TestHttp.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardDescription.h"
#include "rules/cards/CardList.h"
#include "rules/cards/DeckCardList.h"
#include "server/botservice/NetworkBot.h"
#include "server/support/PackedGameDataTest.h"
#include "server/support/PlayableDeckIds.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace qel {
namespace {

using test::TestBackendProcess;
using test::HttpGetResponse;
using test::Recorded;

// The condition is tried before the clock is looked at, so it runs at least once even with a limit
// of zero. The limit is checked between tries and does not interrupt a condition that blocks.
bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(10))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::string DeckIds() { return test::PlayableDeckIds(); }

// A battle server stand-in that takes connections and never answers, so no match ever begins.
class SilentServer {
public:
    // Port 0 lets the system pick a free port, which Address() reads back from the acceptor.
    SilentServer() : _acceptor(_io, {boost::asio::ip::make_address("127.0.0.1"), 0})
    {
        // The first accept is queued before the thread starts, because run() returns as soon as it
        // has no work and the thread would end at once.
        Accept();
        _thread = std::thread([this] { _io.run(); });
    }
    ~SilentServer()
    {
        // An accept is always waiting while the chain runs, so run() returns only when stopped.
        // The join must follow here, since the handlers use the members destroyed next and
        // destroying a joinable std::thread terminates the process.
        _io.stop();
        _thread.join();
    }
    std::string Address() const { return "127.0.0.1:" + std::to_string(_acceptor.local_endpoint().port()); }
    int Accepted() const { return _accepted.load(); }

private:
    void Accept()
    {
        _acceptor.async_accept([this](boost::system::error_code ec, boost::asio::ip::tcp::socket socket) {
            // Returning without another Accept() ends the chain.
            if (ec)
                return;
            ++_accepted;
            // Keeping the socket holds the connection open. If it were dropped here, the bot would
            // see a closed connection and not a silent server.
            _sockets.push_back(std::move(socket));
            Accept();
        });
    }
    // Declared before the acceptor and the sockets, so it is destroyed after them; they depend on
    // it.
    boost::asio::io_context _io;
    boost::asio::ip::tcp::acceptor _acceptor;
    std::vector<boost::asio::ip::tcp::socket> _sockets;
    // Atomic because the io thread increments it while the test thread reads it.
    std::atomic<int> _accepted{0};
    std::thread _thread;
};

class RemoteBotServiceTest : public test::PackedGameDataTest {
protected:
    void SetUp() override
    {
        PackedGameDataTest::SetUp();
        backend = std::make_unique<TestBackendProcess>(std::vector<std::string>{"--bot-deck", DeckIds()});
    }
    void TearDown() override
    {
        // A test can end before StartService created anything, so the pointer may still be null.
        if (service) {
            service->StopBots();
            service->Stop();
        }
        service.reset();
        backend.reset();
        PackedGameDataTest::TearDown();
    }

    // The caller's changes go in first and the host, port and retry delay are set over them, so a
    // test cannot change those three through this helper.
    void StartService(const std::function<void(RemoteBotService::Options&)>& configure)
    {
        RemoteBotService::Options options;
        configure(options);
        options.host = "127.0.0.1";
        options.port = 0;
        // The delay completes immediately, so a retry costs a test no waiting time.
        options.retryDelay = [](std::chrono::milliseconds) -> Task<void> { co_return; };
        service = RemoteBotService::Create(pool.get_executor(), clock, std::move(options));
        ASSERT_TRUE(service->Start());
    }
    std::string Url(const std::string& pathAndQuery) const
    {
        return "http://127.0.0.1:" + std::to_string(service->LocalPort()) + pathAndQuery;
    }
    std::size_t BackendCalls()
    {
        return Recorded(*backend).size();
    }

    // Declared before the service that runs on its executor, so it outlives the service even
    // without the reset in TearDown.
    boost::asio::thread_pool pool{2};
    ClockService clock;
    std::unique_ptr<TestBackendProcess> backend;
    std::shared_ptr<RemoteBotService> service;
    SilentServer battle;
};

TEST_F(RemoteBotServiceTest, AStartAsksForTheBotAndSendsItIntoTheNamedMatch)
{
    StartService([&](RemoteBotService::Options& o) { o.botInfoUrl = backend->Url("/entry.php"); o.acceptedServers = {battle.Address()}; });
    // The config is percent-encoded: x%3Cb%3E reaches the service as x<b>. The page must show it
    // as x&lt;b&gt;, while the backend must receive the plain x<b>.
    const auto page = HttpGetResponse(Url("/botStart?token=T1&srv=" + battle.Address() + "&config=x%3Cb%3E"));
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("<h1>BotStartHandler</h1>"), std::string::npos);
    // Echoed parameters are escaped; the match token is not shown.
    EXPECT_NE(page.body.find("config=x&lt;b&gt;"), std::string::npos) << page.body;
    EXPECT_EQ(page.body.find("T1"), std::string::npos) << page.body;
    EXPECT_TRUE(Eventually([&] { return battle.Accepted() == 1; }));
    const auto requests = Recorded(*backend);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(std::string(requests[0].at("method").as_string()), "bots.init");
    EXPECT_EQ(boost::json::serialize(requests[0].at("args")), R"([["config","x<b>"],["try_count","1"]])");
}

TEST_F(RemoteBotServiceTest, RefusedRequestsStartNothing)
{
    StartService([&](RemoteBotService::Options& o) { o.botInfoUrl = backend->Url("/entry.php"); o.acceptedServers = {battle.Address()}; });
    struct Case {
        std::string request;
        long status;
    };
    // A known path with unacceptable parameters gives 500 and an unknown path gives 404. Paths are
    // case-sensitive, so /botstart is unknown.
    const Case cases[] = {
        {"/botStart?token=T1&srv=10.1.2.3:8052&config=x", 500}, // not a trusted battle server
        {"/botStart?token=T1&srv=127.0.0.1&config=x", 500},     // the default port: another server
        {"/botStart?srv=" + battle.Address(), 500},             // no match token
        {"/botstart?token=T1&srv=" + battle.Address(), 404},
        {"/other", 404},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        const auto page = HttpGetResponse(Url(c.request));
        EXPECT_EQ(page.status, c.status);
        EXPECT_EQ(page.body.find("Exception"), std::string::npos);
    }
    HttpRequest post;
    post.url = Url("/localTest");
    post.method = "POST";
    post.body = "x=1";
    EXPECT_EQ(HttpClient::Perform(post).status, 404);
    // Gives a bot started by mistake time to show up; without the pause the zero counts below
    // could pass merely by being read too early.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(BackendCalls(), 0u);
    EXPECT_EQ(service->BotCount(), 0u);
    EXPECT_EQ(battle.Accepted(), 0);
}

TEST_F(RemoteBotServiceTest, WithASecureTokenEveryRequestMustCarryIt)
{
    StartService([&](RemoteBotService::Options& o) { o.acceptedServers = {battle.Address()}; o.localBattleServer = battle.Address(); o.secureToken = std::string("planted-web-token-41"); });
    EXPECT_EQ(HttpGetResponse(Url("/localTest")).status, 500);
    EXPECT_EQ(HttpGetResponse(Url("/localTest?secure_token=wrong")).status, 500);
    // The right token given twice is refused too, so a repeated parameter does not count as a
    // match.
    EXPECT_EQ(HttpGetResponse(Url("/localTest?secure_token=planted-web-token-41&secure_token=planted-web-token-41")).status, 500);
    EXPECT_EQ(service->BotCount(), 0u);
    const auto page = HttpGetResponse(Url("/localTest?secure_token=planted-web-token-41"));
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.body.find("planted-web-token"), std::string::npos);
    // Exactly one bot, so none of the three refused requests left one behind.
    EXPECT_EQ(service->BotCount(), 1u);
}

TEST_F(RemoteBotServiceTest, TheLocalTestJoinsMatchOneByDefault)
{
    StartService([&](RemoteBotService::Options& o) { o.localBattleServer = battle.Address(); });
    const auto page = HttpGetResponse(Url("/localTest"));
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("<h1>Started local test battle</h1>"), std::string::npos);
    EXPECT_NE(page.body.find("<pre>token = 1</pre>"), std::string::npos) << page.body;
    EXPECT_TRUE(Eventually([&] { return battle.Accepted() == 1; }));
}

TEST_F(RemoteBotServiceTest, AnUnreachableBackendStartsNoBotButThePageIsAnsweredAtOnce)
{
    // Nothing is expected to listen on loopback port 1, so the call to the backend fails.
    StartService([&](RemoteBotService::Options& o) { o.botInfoUrl = "http://127.0.0.1:1/entry.php"; o.acceptedServers = {battle.Address()}; });
    const auto started = std::chrono::steady_clock::now();
    const auto page = HttpGetResponse(Url("/botStart?token=T1&srv=" + battle.Address() + "&config=x"));
    EXPECT_EQ(page.status, 200);
    // The page must not wait for the backend call or its retries.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(service->BotCount(), 0u);
    EXPECT_EQ(battle.Accepted(), 0);
}

TEST_F(RemoteBotServiceTest, ABotThatIsNeverToldItsMatchIsReadyGivesUpAndIsRemoved)
{
    // The battle server takes the connection but sends nothing, so the bot's wait can end only
    // through this 300 ms window.
    StartService([&](RemoteBotService::Options& o) { o.localBattleServer = battle.Address(); o.matchWindow = std::chrono::milliseconds(300); });
    ASSERT_EQ(HttpGetResponse(Url("/localTest?token=lonely")).status, 200);
    EXPECT_EQ(service->BotCount(), 1u);
    EXPECT_TRUE(Eventually([&] { return battle.Accepted() == 1; }));
    EXPECT_TRUE(Eventually([&] { return service->BotCount() == 0; }, std::chrono::seconds(5)));
}

} // namespace
} // namespace qel
