#include "server/registry/TcpGameServer.h"

#include "foundation/time/ClockService.h"
#include "rules/protocol/GameDataSerialization.h"
#include "server/testhost/IMatchObserver.h"
#include "server/support/ProtocolClient.h"

#include <boost/asio/thread_pool.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace qel {
namespace {

bool Eventually(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// A stop that begins while a join is making its new match (after the join's own stopping check,
// before the match is registered) must not let that match escape the stop: it would live on,
// never ended and never reported failed. The match's follower factory runs exactly in that gap,
// so the test starts the stop from there.
TEST(TcpGameServerShutdownTest, AStopThatBeginsWhileAJoinMakesItsMatchRefusesTheJoin)
{
    boost::asio::thread_pool pool(2);
    ClockService clock;
    std::atomic<TcpGameServer*> stopping{nullptr};
    std::atomic<int> matchesMade{0};
    TcpGameServer::Options options;
    options.network.Address = "127.0.0.1";
    options.network.Port = 0;
    options.matchObserver = [&](std::int64_t) -> std::unique_ptr<IMatchObserver> {
        ++matchesMade;
        if (TcpGameServer* server = stopping.load())
            server->BeginShutdown("the battle server is stopping");
        return nullptr;
    };
    auto server = TcpGameServer::Create(pool.get_executor(), clock, options);
    ASSERT_TRUE(server->StartServer());
    stopping = server.get();

    test::ProtocolClient client(server->LocalPort());
    ASSERT_TRUE(client.Connected());
    ASSERT_TRUE(client.Send(TcpGameServer::CMD_JOIN_GAME, GameDataSerialization::PlayerJoinData("match", "p1")));
    EXPECT_TRUE(client.ClosedByServer()) << "the join that raced the stop is refused";
    EXPECT_EQ(matchesMade.load(), 1);
    EXPECT_TRUE(server->ShuttingDown());
    EXPECT_TRUE(Eventually([&] { return server->ConnectedCount() == 0; }));
    EXPECT_EQ(server->GetFromPlayerId("p1"), nullptr) << "the refused player leaves no registration";

    server->Stop();
    pool.join();
}

}  // namespace
}  // namespace qel
