// The gate call against the test backend; the waits between attempts are recorded instead of
// slept.

#include "net/gate/GateServer.h"

#include "foundation/data/PlayerInfo.h"
#include "net/backend/QelServerErrorList.h"
#include "net/support/BackendClientSupport.h"

#include <boost/asio/io_context.hpp>

#include <gtest/gtest.h>

namespace qel {
namespace {

using namespace test;

// Each test owns a backend process and an io_context. Run starts one gate call, then polls until
// either callback has filled reply or failure, which the test then inspects.
class GateServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // PlayerInfo is shared by the whole process, so the installed one is kept before the test
        // build replaces it and TearDown puts it back.
        saved = PlayerInfo::Load();
        PlayerInfo info;
        info.env = "test";
        info.version = "1.2.3";
        info.hash = "abc";
        info.gate = backend.Url("/gate");
        PlayerInfo::Install(info);
    }
    void TearDown() override { PlayerInfo::Install(saved); }

    // Runs the call to its end; the reply, or the failure's code.
    void Run()
    {
        // Stands in for the timer: it notes the requested milliseconds and finishes at once, so
        // the retries run on without real waiting.
        auto delay = [this](std::chrono::milliseconds wait) -> Task<void> {
            delays.push_back(wait.count());
            co_return;
        };
        GateServer::Request([this](const GateServer::GateResponse& r) { reply = r; },
                            [this](const GameError& e) { failure = e.Code(); }, io.get_executor(), delay);
        // poll() leaves the context stopped once it runs out of work, and a stopped context runs
        // nothing more, so restart() must come before every poll.
        Eventually([&] {
            io.restart();
            io.poll();
            return reply || !failure.empty();
        });
    }

    TestBackendProcess backend;
    PlayerInfo saved;
    boost::asio::io_context io;
    std::vector<std::int64_t> delays;
    std::optional<GateServer::GateResponse> reply;
    std::string failure;
};

TEST_F(GateServerTest, TheGateNamesTheServicesAndIsAskedWithTheBuildInformation)
{
    Run();
    ASSERT_TRUE(reply) << failure;
    EXPECT_EQ(reply->server_url, backend.Url("/"));
    EXPECT_EQ(reply->ws_url, "ws://127.0.0.1:" + std::to_string(backend.Port()) + "/ws");
    EXPECT_EQ(reply->data_ver, "1");
    EXPECT_FALSE(reply->update_required);
    const auto sent = RecordedOf(backend, "gate.configuration");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].at("http").as_string(), "POST");
    // The vector comparison fixes the order of the arguments as well as their names.
    EXPECT_EQ(ArgNames(sent[0]), (std::vector<std::string>{"client_version", "play_env", "platform", "hash", "try_count"}));
    EXPECT_EQ(Arg(sent[0], "client_version"), "1.2.3");
    EXPECT_EQ(Arg(sent[0], "platform"), "win");
    EXPECT_EQ(Arg(sent[0], "try_count"), "1");
    EXPECT_TRUE(delays.empty());
}

TEST_F(GateServerTest, FailuresAreTriedThreeTimesOneAndTwoSecondsApartThenRetryFailed)
{
    Script(backend, "method=gate.configuration&count=3&status=503");
    Run();
    EXPECT_EQ(failure, "RetryFailed");
    // Three sends have two gaps: 1000 ms after the first failure, 2000 ms after the second, and no
    // wait after the last.
    EXPECT_EQ(delays, (std::vector<std::int64_t>{1000, 2000}));
    const auto sent = RecordedOf(backend, "gate.configuration");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(Arg(sent[2], "try_count"), "3");
}

TEST_F(GateServerTest, MaintenanceStopsAtOnce)
{
    // Three failures are scripted although one is used, so a wrongly repeated call would fail
    // again and show up in the recorded count.
    Script(backend, "method=gate.configuration&count=3&errorId=22");
    Run();
    EXPECT_EQ(failure, QelServerErrorList::ERR_SERVER_MAINTENANCE);
    EXPECT_TRUE(delays.empty());
    EXPECT_EQ(RecordedOf(backend, "gate.configuration").size(), 1u);
}

TEST_F(GateServerTest, ABuildWithoutAGateFailsWithoutTouchingTheNetwork)
{
    PlayerInfo info = PlayerInfo::Load();
    // Must be installed before Run, because the call reads the gate address from there.
    info.gate.clear();
    PlayerInfo::Install(info);
    Run();
    EXPECT_EQ(failure, "PlayerInfo.gate is empty");
    EXPECT_TRUE(Recorded(backend).empty());
}

} // namespace
} // namespace qel
