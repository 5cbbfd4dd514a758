/*
 * Exercises the three ways of making an HTTP request against a local file server: a blocking call,
 * a client that progresses only while it is updated, and a coroutine client. The fixture serves a
 * 100000-byte file and a five-byte one from a temporary folder, so byte counts and bodies are
 * known exactly. The waiting loops stop after 20 seconds, so a transfer that never completes fails
 * its assertion instead of hanging the run.
 */
#include "foundation/http/HttpClient.h"
#include "foundation/http/HttpMultiClient.h"
#include "foundation/http/HttpTaskClient.h"

#include "foundation/support/TestTempDir.h"
#include "platform/support/TestFileServer.h"

#include <boost/asio/io_context.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace qel {
namespace {

// A coroutine must not capture: its arguments are copied into its frame instead.
Task<void> SendAndKeep(HttpTaskClient& client, HttpRequest request, std::optional<HttpResponse>* result,
                       std::thread::id* resumedOn)
{
    // The code after this point runs wherever the client resumes the coroutine. The result is
    // stored last, so once the test sees it the thread id is already set.
    HttpResponse response = co_await client.Send(std::move(request));
    *resumedOn = std::this_thread::get_id();
    *result = std::move(response);
}

class HttpClientTest : public ::testing::Test {
protected:
    HttpClientTest() : _server(_dir.Path())
    {
        std::ofstream(_dir.Path() / "data.bin", std::ios::binary) << std::string(100000, 'x');
        std::ofstream(_dir.Path() / "small.txt") << "hello";
    }

    // Must stay before the server, which is constructed from this folder's path.
    test::TempDir _dir;
    test::TestFileServer _server;
};

TEST_F(HttpClientTest, GetReportsStatusBodyAndByteCounts)
{
    HttpProgress progress;
    HttpRequest get;
    get.url = _server.BaseUrl() + "data.bin";
    HttpResponse response = HttpClient::Perform(get, &progress);
    EXPECT_TRUE(response.Ok()) << response.error;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body.size(), 100000u);
    EXPECT_EQ(progress.ReceivedBytes(), 100000u);
    EXPECT_EQ(progress.ExpectedBytes(), 100000u);
    EXPECT_FLOAT_EQ(progress.Fraction(), 1.0f);

    // An answer with status 404 is an HTTP error, not a network error: the exchange itself worked.
    get.url = _server.BaseUrl() + "absent";
    response = HttpClient::Perform(get);
    EXPECT_TRUE(response.IsHttpError());
    EXPECT_FALSE(response.IsNetworkError());
    EXPECT_EQ(response.status, 404);
}

TEST_F(HttpClientTest, FileAddressesAndTransportFailures)
{
    // A file address has no HTTP status, so it stays 0 even on success. The oversized case keeps
    // status 200, since the headers arrived before 100000 bytes went over the limit of 1000. A
    // maxBody of 0 leaves the request's default limit alone.
    const struct {
        std::string url;
        std::size_t maxBody;
        bool ok;
        const char* body;
        long status;
    } cases[] = {
        {"file://" + (_dir.Path() / "small.txt").string(), 0, true, "hello", 0},
        {"file://" + (_dir.Path() / "none.txt").string(), 0, false, "", 0},
        {_server.BaseUrl() + "data.bin", 1000, false, "", 200}, // larger than allowed
        {"http://127.0.0.1:1/", 0, false, "", 0},
        {"ftp://127.0.0.1/x", 0, false, "", 0},
    };
    for (const auto& c : cases) {
        HttpRequest get;
        get.url = c.url;
        if (c.maxBody)
            get.maxBodyBytes = c.maxBody;
        const HttpResponse response = HttpClient::Perform(get);
        EXPECT_EQ(response.Ok(), c.ok) << c.url << ": " << response.error;
        EXPECT_EQ(response.IsNetworkError(), !c.ok) << c.url;
        if (c.ok) {
            EXPECT_EQ(response.body, c.body);
        }
        EXPECT_EQ(response.status, c.status) << c.url;
    }
}

TEST_F(HttpClientTest, MultiClientCompletesTransfersInsideUpdate)
{
    HttpMultiClient client;
    std::vector<std::string> done;
    HttpRequest a;
    a.url = _server.BaseUrl() + "small.txt";
    HttpRequest b;
    b.url = _server.BaseUrl() + "data.bin";
    auto first = client.Start(a, [&](const HttpResponse& r) { done.push_back(r.body); });
    auto second = client.Start(b, [&](const HttpResponse& r) { done.push_back(std::to_string(r.body.size())); });
    // Start only queues the transfer. The callbacks run inside Update, on the caller's thread, and
    // may therefore touch the local vector without a lock.
    EXPECT_FALSE(first->IsDone());
    EXPECT_TRUE(done.empty()) << "nothing completes outside Update";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (client.ActiveCount() > 0 && std::chrono::steady_clock::now() < deadline)
        client.Update(10);
    ASSERT_TRUE(first->IsDone());
    ASSERT_TRUE(second->IsDone());
    EXPECT_EQ(second->Bytes().ReceivedBytes(), 100000u);
    EXPECT_EQ(second->DownloadedBytes(), 100000u);
    // The two transfers may finish in either order. After sorting, "100000" comes before "hello"
    // because digits precede letters.
    std::sort(done.begin(), done.end());
    EXPECT_EQ(done, (std::vector<std::string>{"100000", "hello"}));
}

TEST_F(HttpClientTest, TaskClientResumesTheAwaitingTaskOnItsExecutor)
{
    HttpTaskClient client;
    boost::asio::io_context io;
    std::optional<HttpResponse> result;
    std::thread::id resumedOn;
    HttpRequest get;
    get.url = _server.BaseUrl() + "small.txt";
    Spawn(io.get_executor(), SendAndKeep(client, get, &result, &resumedOn));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Each wait is limited to 50 ms so that the deadline is checked even when no handler becomes
    // ready.
    while (!result && std::chrono::steady_clock::now() < deadline)
        io.run_one_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->body, "hello");
    // Only this thread runs the io_context, so an equal id proves that the coroutine came back
    // through its executor and not on a thread of the client.
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

} // namespace
} // namespace qel
