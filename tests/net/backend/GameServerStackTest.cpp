/*
 * Drives the layers of a backend request against a test backend process and reads back what
 * arrived there. GameServerBuilder wraps from the inside out: the layer added last sees the
 * request first, and the transport at the core sends it. Errors travel the other way, from the
 * transport through error parsing to the retry layer, which asks for delays that the fixture
 * records without waiting. Coroutines run on thread pools while the test thread blocks on their
 * futures, so state shared with them is kept under a mutex. The queue layer is tested on its own,
 * over an inner layer that finishes requests on command.
 */
#include "net/backend/GameServerBuilder.h"
#include "net/backend/GameServerLogger.h"
#include "net/backend/HttpClientServer.h"
#include "net/backend/QelServerErrorList.h"

#include "foundation/core/Log.h"
#include "foundation/http/HttpClient.h"
#include "foundation/http/HttpTaskClient.h"
#include "net/support/TestBackendProcess.h"
#include "net/support/TestHttp.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/use_future.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <mutex>

namespace qel {
namespace {

using test::TestBackendProcess;
using test::HttpGetResponse;
using test::Recorded;

// Runs a task on a pool thread and blocks the caller until it ends. get() throws again whatever
// the task threw, which is what FailureCode and the exception checks build on.
template <class T>
T Await(Task<T> task)
{
    // Static inside a template, so there is one pool per result type, kept until the process ends.
    static boost::asio::thread_pool pool(2);
    return boost::asio::co_spawn(pool, std::move(task), boost::asio::use_future).get();
}

// The code a request failed with; empty when it succeeded.
std::string FailureCode(Task<boost::json::object> task)
{
    // Only GameException is turned into a code; an exception of an unrelated type passes through
    // to the test.
    try {
        Await(std::move(task));
        return {};
    } catch (const GameException& failure) {
        return failure.Error().Code();
    }
}

HttpClientServer::Settings With(std::string method, long timeoutSeconds = 60)
{
    HttpClientServer::Settings settings;
    settings.method = std::move(method);
    settings.timeoutSeconds = timeoutSeconds;
    return settings;
}

void Script(const TestBackendProcess& backend, const std::string& query)
{
    ASSERT_TRUE(HttpGetResponse(backend.Url("/_test/script?" + query)).Ok());
}

// A missing argument reads as "(absent)", so it can be told from one sent with an empty value.
std::string Arg(const boost::json::value& request, std::string_view name)
{
    for (const auto& pair : request.at("args").as_array())
        if (pair.as_array()[0].as_string() == name)
            return std::string(pair.as_array()[1].as_string());
    return "(absent)";
}

// Keeps the order of arrival, which the tests use to see in what order the layers added their
// fields.
std::vector<std::string> ArgNames(const boost::json::value& request)
{
    std::vector<std::string> names;
    for (const auto& pair : request.at("args").as_array())
        names.emplace_back(pair.as_array()[0].as_string());
    return names;
}

// Delays the retry layer asked for, without waiting.
struct RecordedDelays {
    // The retry layer calls the delay on a pool thread while the vector belongs to the test.
    std::mutex mutex;
    std::vector<long long> ms;
    GameServerWrapper::Retry::Delay Delay()
    {
        // The returned function refers to this object, so the object has to outlive the stack that
        // uses it; as a fixture member it does.
        return [this](std::chrono::milliseconds delay) -> Task<void> {
            {
                // The inner block releases the lock before the coroutine finishes.
                std::lock_guard lock(mutex);
                ms.push_back(delay.count());
            }
            co_return;
        };
    }
};

// The retry layer resends when this returns true, so maintenance is the one error that goes
// straight to the caller.
bool NotMaintenance(const GameError& error)
{
    return error.Code() != QelServerErrorList::ERR_MAINTENANCE;
}

class GameServerStackTest : public ::testing::Test {
protected:
    // ReportStack appends this same key. On a match the backend records "(matches)" in place of
    // the value.
    TestBackendProcess backend{{"--http-key", "planted-key-5f1c"}};
    RecordedDelays delays;

    std::shared_ptr<IGameServer> Transport(std::string path = "/entry.php", HttpClientServer::Settings settings = {})
    {
        return std::make_shared<HttpClientServer>(std::make_shared<HttpTaskClient>(), backend.Url(path), settings,
                                                  std::make_shared<DebugGameServerLogger>("Test", std::nullopt));
    }
    // The match reports' stack.
    std::shared_ptr<IGameServer> ReportStack()
    {
        // The request id is added outside Retry, so it is made once per report and all resends
        // share it; inside, each attempt would get a new one. The numbers mean up to 100 attempts,
        // 3 seconds apart, with a growth factor of 1.
        return GameServerBuilder(Transport())
            .ParseQelError()
            .Retry([](const GameError&) { return true; }, 100, 3.0, 1.0, delays.Delay())
            .AppendArgument("http_key", "planted-key-5f1c")
            .AppendRequestId("request_id")
            .Build();
    }
    // The gate's stack.
    std::shared_ptr<IGameServer> GateStack(std::string path = "/entry.php", HttpClientServer::Settings settings = {})
    {
        // Three attempts, with delays that start at 1 second and double: 1000 ms, 2000 ms, then
        // the third failure is final.
        return GameServerBuilder(Transport(std::move(path), settings))
            .ParseQelError()
            .Retry(NotMaintenance, 3, 1.0, 2.0, delays.Delay())
            .Build();
    }
};

TEST_F(GameServerStackTest, AFailingReportIsResentWithOneRequestIdAndGrowingTryCount)
{
    ASSERT_GT(backend.Port(), 0);
    // The backend fails the next three calls of this method, so the fourth attempt succeeds: four
    // requests with three delays between them.
    Script(backend, "method=match.end&count=3&errorId=1&errorDescription=busy");
    const auto reply = Await(ReportStack()->Request("match.end", {{"winner", "a"}, {"reason", "Default"}}));
    EXPECT_TRUE(reply.at("success").as_bool());

    const auto requests = Recorded(backend);
    ASSERT_EQ(requests.size(), 4u);
    const std::string id = Arg(requests[0], "request_id");
    // The id is 32 lowercase hex digits.
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(requests[i].at("http").as_string(), "POST");
        EXPECT_EQ(requests[i].at("method").as_string(), "match.end");
        EXPECT_EQ(Arg(requests[i], "request_id"), id);
        EXPECT_EQ(Arg(requests[i], "try_count"), std::to_string(i + 1));
        EXPECT_EQ(Arg(requests[i], "http_key"), "(matches)");
        // Caller's fields, then the outer layers' from the outermost in, then the attempt number.
        EXPECT_EQ(ArgNames(requests[i]),
                  (std::vector<std::string>{"winner", "reason", "request_id", "http_key", "try_count"}));
    }
    EXPECT_EQ(delays.ms, (std::vector<long long>{3000, 3000, 3000}));

    // The next report has an id of its own.
    Await(ReportStack()->Request("match.start", {}));
    // Index 4 is the fifth request overall, the first one after the four attempts of match.end.
    EXPECT_NE(Arg(Recorded(backend)[4], "request_id"), id);
}

TEST_F(GameServerStackTest, RetriedFailuresEndInRetryFailedAfterTheGrowingDelays)
{
    // Five scripted failures outnumber the three attempts, so no attempt can succeed.
    Script(backend, "method=x&count=5&errorId=1");
    EXPECT_EQ(FailureCode(GateStack()->Request("x", {})), "RetryFailed");
    EXPECT_EQ(Recorded(backend).size(), 3u);
    EXPECT_EQ(delays.ms, (std::vector<long long>{1000, 2000}));
}

TEST_F(GameServerStackTest, FailuresReachTheCallerWithTheirCodes)
{
    struct Case {
        std::string name;
        std::string script; // empty: none
        std::string path;
        std::string code;
        std::size_t attempts;
    };
    // Nine failures are more than any case uses up. An error the filter refuses keeps its own code
    // after one attempt, while one that exhausts the three attempts is replaced by RetryFailed.
    const Case cases[] = {
        {"maintenance is not retried", "method=x&count=9&errorId=22", "/entry.php", "ERR::ServerMaintenance", 1},
        {"HTTP 500 is retried", "method=x&count=9&status=500", "/entry.php", "RetryFailed", 3},
        {"other backend errors are retried", "method=x&count=9&errorId=3", "/entry.php", "RetryFailed", 3},
        {"no such address", "", "/nowhere", "RetryFailed", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the recorded requests, so that each case counts its attempts from zero.
        HttpGetResponse(backend.Url("/_test/reset"));
        if (!c.script.empty())
            Script(backend, c.script);
        EXPECT_EQ(FailureCode(GateStack(c.path)->Request("x", {})), c.code);
        EXPECT_EQ(Recorded(backend).size(), c.attempts);
    }
}

TEST_F(GameServerStackTest, TheTransportNamesEachFailure)
{
    // A JSON reply under 200 that is not an object, and a file that is not JSON at all.
    {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // backend serves it.
        std::ofstream(backend.Folder() / "not-json.txt") << "hello";
    }
    // A second backend that serves the folder of the first one as plain files.
    TestBackendProcess data{{"--data", backend.Folder().string()}};
    // No logger is given, and no layer is put on top, so the codes below are the transport's own.
    auto transport = [&](const std::string& url) {
        return std::make_shared<HttpClientServer>(std::make_shared<HttpTaskClient>(), url,
                                                  With("GET"), nullptr);
    };
    EXPECT_EQ(FailureCode(transport(data.Url("/data/not-json.txt"))->Request("x", {})), "ParseError");
    EXPECT_EQ(FailureCode(transport(data.Url("/data/missing.txt"))->Request("x", {})), "HttpError");
    // Nothing is expected to listen on port 1, so the connection fails before there is any HTTP
    // status to report.
    EXPECT_EQ(FailureCode(transport("http://127.0.0.1:1/")->Request("x", {})), "NetworkError");
    // A reply without the backend's keys is unreadable for the error layer.
    {
        // This is a valid JSON object, so the transport accepts it and the ParseError comes from
        // the layer above.
        std::ofstream(backend.Folder() / "other.json") << R"({"success":"yes"})";
    }
    EXPECT_EQ(FailureCode(GameServerBuilder(transport(data.Url("/data/other.json"))).ParseQelError().Build()->Request("x", {})),
              "ParseError");
}

TEST_F(GameServerStackTest, ATimeOutPassesTheRetryLayerAtOnce)
{
    // A peer that accepts and never answers.
    boost::asio::io_context io;
    // Port 0 lets the system pick a free one. The system completes connections to a listening
    // socket by itself, so nothing has to call accept or run the io_context.
    boost::asio::ip::tcp::acceptor silent(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
    const std::string url = "http://127.0.0.1:" + std::to_string(silent.local_endpoint().port()) + "/";
    // The limit of one second keeps the test short.
    auto stack = GameServerBuilder(std::make_shared<HttpClientServer>(std::make_shared<HttpTaskClient>(), url,
                                                                       With("POST", 1),
                                                                       nullptr))
                     .ParseQelError()
                     .Retry([](const GameError&) { return true; }, 3, 1.0, 2.0, delays.Delay())
                     .Build();
    // The retry filter accepts any GameError, yet the timeout comes out as its own exception and
    // not as RetryFailed. The empty list of delays shows that there was no second attempt.
    EXPECT_THROW(Await(stack->Request("x", {})), HttpTimeoutException);
    EXPECT_TRUE(delays.ms.empty());
}

TEST_F(GameServerStackTest, GetPutsTheCommandAndArgumentsInTheQuery)
{
    auto stack = GameServerBuilder(Transport("/entry.php", With("GET"))).ParseQelError().Build();
    // The space and the & survive the round trip only if the value is encoded in the query; a raw
    // & would cut it to "a b".
    const auto reply = Await(stack->Request("bots.init", {{"config", "a b&c"}}));
    EXPECT_EQ(reply.at("method").as_string(), "bots.init");
    const auto requests = Recorded(backend);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].at("http").as_string(), "GET");
    EXPECT_EQ(Arg(requests[0], "config"), "a b&c");
}

TEST_F(GameServerStackTest, InjectedKeysRideOnTheNextReplyOnly)
{
    // Decoded, the query injects the array [1] as new_messages and an empty object as
    // inventory_update.
    ASSERT_TRUE(HttpGetResponse(backend.Url("/_test/inject?new_messages=%5B1%5D&inventory_update=%7B%7D")).Ok());
    auto stack = GameServerBuilder(Transport()).ParseQelError().Build();
    const auto first = Await(stack->Request("any.call", {}));
    EXPECT_EQ(boost::json::serialize(first.at("new_messages")), "[1]");
    EXPECT_TRUE(first.at("inventory_update").is_object());
    // The same call again comes back without the key, since the first reply used it up.
    EXPECT_FALSE(Await(stack->Request("any.call", {})).contains("new_messages"));
}

TEST_F(GameServerStackTest, TraceLinesNeverCarryTheKeyOrTokens)
{
    std::mutex mutex;
    std::string logged;
    // Requests run on pool threads and may log from there, so the text is gathered under a lock.
    Log::SetLogMethod([&](std::string_view message, Log::Severity) {
        std::lock_guard lock(mutex);
        logged += std::string(message) + "\n";
    });
    // Both loggers get the backend's address, from which the trace builds its links.
    auto logger = [&](bool debug) -> std::shared_ptr<IGameServerLogger> {
        if (debug)
            return std::make_shared<DebugGameServerLogger>("MatchMakeServer", backend.Url("/entry.php?"));
        return std::make_shared<GameServerLogger>("GateServer", backend.Url("/entry.php?"));
    };
    for (bool debug : {false, true}) {
        // One failure per logger, so that the trace of an error and that of a resend are searched
        // too.
        Script(backend, "method=match.end&count=1&errorId=1");
        auto stack = GameServerBuilder(std::make_shared<HttpClientServer>(std::make_shared<HttpTaskClient>(),
                                                                           backend.Url("/entry.php"),
                                                                           HttpClientServer::Settings{}, logger(debug)))
                         .ParseQelError()
                         .Retry([](const GameError&) { return true; }, 2, 0, 1, delays.Delay())
                         .AppendArgument("http_key", "planted-key-5f1c")
                         .AppendArgument("token", "planted-token-9a2e")
                         .Build();
        Await(stack->Request("match.end", {{"winner", "w1"}}));
    }
    // A sign-in reply carries a session token; the trace shows the reply without it.
    std::string sessionToken;
    for (bool debug : {false, true}) {
        auto signIn = std::make_shared<HttpClientServer>(std::make_shared<HttpTaskClient>(), backend.Url("/auth.php"),
                                                          With("GET"), logger(debug));
        // The backend makes up this token, so the test can only learn it from the reply and cannot
        // plant it beforehand.
        const auto reply = Await(signIn->Request("auth.authenticate", {{"type", "LOCALID"}, {"local_id", "someone"}}));
        sessionToken = std::string(reply.at("token").as_string());
        ASSERT_FALSE(sessionToken.empty());
        // Held to the end of the round, so no line can be added while the text is searched or
        // printed.
        std::lock_guard lock(mutex);
        EXPECT_EQ(logged.find(sessionToken), std::string::npos) << logged;
    }
    // The log method refers to the local mutex and text, so it is taken out before they go out of
    // scope.
    Log::SetLogMethod({});
    // These three finds prove that tracing was on; with an empty log the checks for absence would
    // pass as well.
    EXPECT_NE(logged.find("\"token\":\"(hidden)\""), std::string::npos) << logged;
    EXPECT_NE(logged.find("winner=w1"), std::string::npos);
    EXPECT_NE(logged.find("href=\""), std::string::npos);
    EXPECT_EQ(logged.find("planted-key"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("planted-token"), std::string::npos) << logged;
}

// A layer whose requests wait until the test lets them finish.
class HeldServer final : public IGameServer {
public:
    Task<boost::json::object> Request(std::string commandName, GameServerArguments) override
    {
        // Stores the completion and returns, so the request stays open until the test finishes it.
        // The name and the completion are added under one lock, so whoever sees the name also
        // finds the completion.
        auto start = [this, commandName](Completion<boost::json::object> completion) {
            std::lock_guard lock(mutex);
            started.push_back(commandName);
            held.push_back(std::move(completion));
            changed.notify_all();
        };
        // The coroutine is suspended here until FinishOldest sets the result.
        co_return co_await FromCallback<boost::json::object>(start);
    }
    void WaitStarted(std::size_t count)
    {
        std::unique_lock lock(mutex);
        // The started list never shrinks, so count is the total since the beginning and not the
        // number now open. After ten seconds the wait gives up quietly, and the caller's own
        // checks have to notice.
        changed.wait_for(lock, std::chrono::seconds(10), [&] { return started.size() >= count; });
    }
    void FinishOldest()
    {
        std::unique_lock lock(mutex);
        // Needs at least one held request, so tests call WaitStarted first.
        auto completion = held.front();
        held.erase(held.begin());
        // Unlocked before the result is set: setting it may resume the waiting coroutine at once,
        // and the queue may then start the next request, which takes this same mutex.
        lock.unlock();
        completion.SetResult(boost::json::object{{"ok", true}});
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> started;
    std::vector<Completion<boost::json::object>> held;
};

template <class T>
bool Ready(std::future<T>& future)
{
    // The limit turns a request that never ends into a failed assertion and not a hanging test.
    return future.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
}

TEST(GameServerQueueTest, RequestsRunOneAtATimeAndCancelFailsOnlyTheWaitingOnes)
{
    auto held = std::make_shared<HeldServer>();
    auto queue = std::make_shared<GameServerWrapper::UseQueue>(held);
    // One thread: the requests reach the queue in the order they are spawned.
    boost::asio::thread_pool pool(1);
    auto a = boost::asio::co_spawn(pool, queue->Request("a", {}), boost::asio::use_future);
    auto b = boost::asio::co_spawn(pool, queue->Request("b", {}), boost::asio::use_future);
    auto c = boost::asio::co_spawn(pool, queue->Request("c", {}), boost::asio::use_future);
    held->WaitStarted(1);
    // Gives b and c time to reach the queue. Without the pause, seeing a alone could merely mean
    // that the others had not run yet, and c might not be waiting when the queue is cancelled.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    {
        std::lock_guard lock(held->mutex);
        EXPECT_EQ(held->started, (std::vector<std::string>{"a"}));
    }
    // The end of a lets b through to the inner layer, while c stays in the queue.
    held->FinishOldest();
    ASSERT_TRUE(Ready(a));
    EXPECT_TRUE(a.get().at("ok").as_bool());
    held->WaitStarted(2);
    queue->Cancel(); // c is waiting, b runs
    ASSERT_TRUE(Ready(c));
    try {
        c.get();
        ADD_FAILURE() << "a waiting request survived the cancel";
    } catch (const GameException& failure) {
        EXPECT_EQ(failure.Error().Code(), "Queue was cancelled");
    }
    // Finished after the cancel, to show that a request already running still delivers its result.
    held->FinishOldest();
    ASSERT_TRUE(Ready(b));
    EXPECT_TRUE(b.get().at("ok").as_bool());
    {
        std::lock_guard lock(held->mutex);
        // Still without c: the cancelled request never reached the inner layer.
        EXPECT_EQ(held->started, (std::vector<std::string>{"a", "b"}));
    }
    // The cancel is lasting: a request made later is refused too, even though nothing is running
    // any more.
    auto late = boost::asio::co_spawn(pool, queue->Request("d", {}), boost::asio::use_future);
    ASSERT_TRUE(Ready(late));
    EXPECT_THROW(late.get(), GameException);
}

} // namespace
} // namespace qel
