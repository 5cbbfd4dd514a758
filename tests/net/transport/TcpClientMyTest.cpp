#include "net/transport/TcpClientMy.h"

#include "net/support/Eventually.h"
#include "net/support/TestBattlePeer.h"

#include <boost/asio/thread_pool.hpp>
#include <boost/asio/write.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace qel {
namespace {

using test::Eventually;
using Reason = TcpClientMy::DisconnectReason;

TEST(TcpClientMyAddressTest, SplitsHostAndPortAtTheLastColon)
{
    struct Case {
        const char* address;
        const char* host;
        int port;
    };
    // With no colon, or with one only at the very start, the whole text is the host and the port
    // is 8052. A port text that is empty or not a number gives 0. In "::1:9001" the split at the
    // last colon leaves "::1" as the host.
    const Case cases[] = {
        {"battle.example", "battle.example", 8052}, {"battle.example:9000", "battle.example", 9000},
        {"battle.example:", "battle.example", 0},   {"battle.example:abc", "battle.example", 0},
        {":9000", ":9000", 8052},                   {"::1:9001", "::1", 9001},
    };
    // One client goes through all the cases, so each address must replace both values:
    // "battle.example:abc" leaves port 0, and ":9000" after it must bring back 8052. Nothing
    // connects here, so no pool is needed.
    auto transport = TcpClientMy::Create(boost::asio::system_executor());
    for (const auto& c : cases) {
        transport->SetAddress(c.address);
        EXPECT_EQ(transport->IPAddress, c.host) << c.address;
        EXPECT_EQ(transport->Port, c.port) << c.address;
    }
}

class TcpClientMyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        peer = test::TestBattlePeer::Start(pool.get_executor());
        transport = TcpClientMy::Create(pool.get_executor());
        // The callbacks can run on pool threads while the test thread reads the results, hence the
        // atomic counter and the mutex around the lists.
        transport->OnConnected = [this](TcpClientMy&) { ++connected; };
        transport->OnDisconnected = [this](TcpClientMy&, Reason reason) {
            std::lock_guard lock(mutex);
            reasons.push_back(reason);
        };
        transport->OnMessageReceived = [this](ServerMessage& message) {
            std::lock_guard lock(mutex);
            commands.push_back(message.Command);
        };
        transport->SetAddress(peer->Address());
    }
    void TearDown() override
    {
        transport->CloseConnection();
        peer->Stop();
        // join() waits for outstanding work, so the client and the peer are closed first; a
        // pending accept or read would keep it waiting. After it no callback can touch the
        // fixture's members.
        pool.join();
    }
    std::vector<Reason> Reasons()
    {
        std::lock_guard lock(mutex);
        return reasons;
    }

    boost::asio::thread_pool pool{2};
    std::shared_ptr<test::TestBattlePeer> peer;
    std::shared_ptr<TcpClientMy> transport;
    std::atomic<int> connected{0};
    std::mutex mutex;
    std::vector<Reason> reasons;
    std::vector<std::string> commands;
};

TEST_F(TcpClientMyTest, ConnectsOnceWhileRunningAndClosesWithOneClosedReport)
{
    transport->ConnectToTcpServer();
    // The second call comes while the first connection is being made or is up, and must not open
    // another.
    transport->ConnectToTcpServer();
    ASSERT_TRUE(Eventually([&] { return connected == 1; }));
    EXPECT_TRUE(transport->Running());
    // The client's connect can complete before the peer's accept handler has counted it.
    EXPECT_TRUE(Eventually([&] { return peer->Accepted() == 1; }));

    EXPECT_TRUE(transport->SendMessage("ping", std::vector<std::uint8_t>(10, 1)));
    // The refusal must leave the connection usable: the card below still has to arrive, and the
    // peer is expected to record just the first ping.
    EXPECT_FALSE(transport->SendMessage("ping", std::vector<std::uint8_t>(65536, 1))) << "cannot be framed";
    // Needs the wait for Accepted() above, because without a listed connection the peer sends
    // nothing.
    peer->Send("card", GameDataSerialization::CardPlayData("a", "b"));
    ASSERT_TRUE(Eventually([&] {
        std::lock_guard lock(mutex);
        return commands.size() == 1;
    }));
    ASSERT_TRUE(Eventually([&] { return peer->FramesOf("ping").size() == 1; }));

    transport->CloseConnection();
    ASSERT_TRUE(Eventually([&] { return Reasons().size() == 1; }));
    EXPECT_EQ(Reasons()[0], Reason::Closed);
    EXPECT_FALSE(transport->Running());
    EXPECT_FALSE(transport->SendMessage("ping", {}));

    // The same transport connects again.
    transport->ConnectToTcpServer();
    ASSERT_TRUE(Eventually([&] { return connected == 2; }));
    ASSERT_TRUE(Eventually([&] { return peer->Accepted() == 2; })) << "the peer drops the connection it took last";
    // Before the second accept was counted, this would close the first connection, which has
    // already ended, and the second report would not come.
    peer->DropLatest();
    ASSERT_TRUE(Eventually([&] { return Reasons().size() == 2; }));
    // An end that comes from the other side is reported as Error, while the client's own
    // CloseConnection() gave Closed.
    EXPECT_EQ(Reasons()[1], Reason::Error);
}

TEST_F(TcpClientMyTest, AStreamEndingInsideAFrameDeliversNothingOfItAndEndsAsError)
{
    // A raw server that sends half a frame and closes.
    boost::asio::io_context io;
    // The io_context is never run: accept, write and close are blocking calls here, and the system
    // completes the client's connect once the acceptor listens.
    boost::asio::ip::tcp::acceptor acceptor(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
    transport->SetAddress("127.0.0.1:" + std::to_string(acceptor.local_endpoint().port()));
    transport->ConnectToTcpServer();
    auto socket = acceptor.accept();
    std::vector<std::uint8_t> frame;
    ServerMessage::WriteToStream(frame, "card", std::vector<std::uint8_t>(100, 1));
    // Leaves out the last byte, so the client is left waiting for the rest of the frame when the
    // stream ends.
    boost::asio::write(socket, boost::asio::buffer(frame.data(), frame.size() - 1));
    socket.close();
    ASSERT_TRUE(Eventually([&] { return Reasons().size() == 1; }));
    EXPECT_EQ(Reasons()[0], Reason::Error);
    // The lock is released when the test body ends. TearDown must not run under it, as its join
    // may wait for a callback that needs the mutex.
    std::lock_guard lock(mutex);
    EXPECT_TRUE(commands.empty());
}

TEST_F(TcpClientMyTest, ARefusedConnectionEndsAsErrorOnce)
{
    // Relies on nothing listening on port 1 of this machine, so that the connect is refused.
    transport->SetAddress("127.0.0.1:1");
    transport->ConnectToTcpServer();
    ASSERT_TRUE(Eventually([&] { return Reasons().size() == 1; }));
    EXPECT_EQ(Reasons()[0], Reason::Error);
    EXPECT_EQ(connected, 0);
    EXPECT_FALSE(transport->Running());
}

// An owner that closes and then stops its I/O before the close has run its course (a service
// shutting down while a peer keeps the connection open) leaves nothing alive: the connection
// and the client let go of each other.
TEST(TcpClientMyShutdownTest, AClosedClientIsFreedWhenTheIoStopsBeforeTheCloseEnds)
{
    boost::asio::io_context silent;
    boost::asio::ip::tcp::acceptor acceptor(silent, {boost::asio::ip::make_address("127.0.0.1"), 0});
    // Held by pointer so that the test can destroy the pool, and the handlers queued in it, before
    // the final check.
    auto pool = std::make_unique<boost::asio::thread_pool>(1);
    auto transport = TcpClientMy::Create(pool->get_executor());
    std::atomic<int> connected{0};
    transport->OnConnected = [&connected](TcpClientMy&) { ++connected; };
    transport->SetAddress("127.0.0.1:" + std::to_string(acceptor.local_endpoint().port()));
    transport->ConnectToTcpServer();
    auto held = acceptor.accept();  // accepted, never read from or closed until the end
    ASSERT_TRUE(Eventually([&] { return connected == 1; }));

    const std::weak_ptr<TcpClientMy> client = transport;
    transport->CloseConnection();
    // Gives up the test's own reference; from here only the connection and queued handlers can
    // keep the client alive.
    transport.reset();
    // After stop() no further handlers are started, so join() returns although the close may be
    // unfinished.
    pool->stop();
    pool->join();
    pool.reset();  // what was still queued on the I/O is dropped with it
    // If the client and its connection still held each other, the count would not reach zero and
    // this would fail.
    EXPECT_TRUE(client.expired());
}

}  // namespace
}  // namespace qel
