#include "server/registry/GameInstance.h"

#include "foundation/time/ClockService.h"
#include "foundation/time/FakeClock.h"
#include "server/registry/GameClientData.h"
#include "server/registry/TcpGameServer.h"

#include <boost/asio/io_context.hpp>

#include <gtest/gtest.h>

namespace qel {
namespace {

// A connection may have exactly the server's limit of frames waiting for its match, and not one
// more; a frame taken by the match frees a place. The I/O is not run, so nothing is taken until
// the test runs it.
TEST(GameInstanceInboxTest, AConnectionMayQueueExactlyTheLimitOfFramesAndNoMore)
{
    for (const std::size_t limit : {std::size_t(1), std::size_t(7), std::size_t(64)}) {
        boost::asio::io_context io;
        FakeClock clock;
        ClockService clockService{clock, ClockService::Threading::Manual};
        TcpGameServer::Options options;
        options.network.Address = "127.0.0.1";
        options.network.Port = 0;
        options.maxPendingActionsPerClient = limit;
        auto server = TcpGameServer::Create(io.get_executor(), clockService, options);
        auto instance = std::make_shared<GameInstance>(*server, clockService, io.get_executor(), "match", 1);
        auto flooder = std::make_shared<GameClientData>();
        auto other = std::make_shared<GameClientData>();
        for (std::size_t i = 0; i < limit; ++i)
            EXPECT_TRUE(instance->EnqueueFrame(flooder, "p1", "ping", {})) << limit << " frame " << i;
        EXPECT_FALSE(instance->EnqueueFrame(flooder, "p1", "ping", {})) << limit;
        EXPECT_EQ(flooder->pendingActions.load(), static_cast<int>(limit));
        // The limit is per connection.
        EXPECT_TRUE(instance->EnqueueFrame(other, "p2", "ping", {})) << limit;
        io.run();
        EXPECT_EQ(flooder->pendingActions.load(), 0);
        EXPECT_TRUE(instance->EnqueueFrame(flooder, "p1", "ping", {})) << limit;
        instance->Kill();
        io.restart();
        io.run();
        server->Stop();
        io.restart();
        io.run();
    }
}

// Joiners that get no seat leave no join token behind: without a join secret anyone may join a
// match under any player id, so a match keeps only its two seats' tokens, however many are refused.
TEST(GameInstanceInboxTest, RefusedJoinersLeaveNoJoinTokenBehind)
{
    boost::asio::io_context io;
    FakeClock clock;
    ClockService clockService{clock, ClockService::Threading::Manual};
    TcpGameServer::Options options;
    options.network.Address = "127.0.0.1";
    options.network.Port = 0;
    auto server = TcpGameServer::Create(io.get_executor(), clockService, options);
    auto instance = std::make_shared<GameInstance>(*server, clockService, io.get_executor(), "match", 1);
    instance->EnqueueJoin(GameDataSerialization::PlayerJoinData("match", "p1"), "match");
    instance->EnqueueJoin(GameDataSerialization::PlayerJoinData("match", "p2"), "match");
    for (int i = 0; i < 500; ++i)
        instance->EnqueueJoin(GameDataSerialization::PlayerJoinData("match", "intruder" + std::to_string(i)), "match");
    io.run();
    EXPECT_EQ(instance->JoinTokenCount(), 2u);
    // A seated player who joins again (a reconnection) keeps its one token.
    instance->EnqueueJoin(GameDataSerialization::PlayerJoinData("match", "p1"), "match");
    io.restart();
    io.run();
    EXPECT_EQ(instance->JoinTokenCount(), 2u);
    instance->Kill();
    io.restart();
    io.run();
    server->Stop();
    io.restart();
    io.run();
}

}  // namespace
}  // namespace qel
