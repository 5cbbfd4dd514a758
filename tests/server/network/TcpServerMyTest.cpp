/*
 * Drives a real server over loopback with blocking client sockets and checks what its callbacks
 * report, what bytes arrive and when a peer is dropped. The fixture runs the server on a small
 * thread pool; the recording server stores connections, frames, disconnections and log lines under
 * a mutex, and the tests poll those records because everything arrives on other threads. A test
 * that needs other limits calls Start again, then installs its hooks, and only then connects.
 * Tests that hold a handler back must release it before they can see the disconnection reported.
 */
#include "server/network/TcpServerMy.h"

#include "net/codec/FrameReader.h"
#include "net/support/Eventually.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/write.hpp>
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <cerrno>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qel {
namespace {

using namespace std::chrono_literals;
using test::Eventually;
using Bytes = std::vector<std::uint8_t>;
using tcp = boost::asio::ip::tcp;

struct TestClientData : ClientData {
    std::string note;
};

// A server on 127.0.0.1 with a free port that records what its callbacks see.
class RecordingServer : public TcpServerMy<TestClientData> {
public:
    // One callback as the server made it; the position in the list gives the order across all
    // connections.
    struct Seen {
        std::string what;  // "connected", "disconnected" or the command
        std::int32_t id;
        std::size_t payloadBytes;
    };

    // Replaces whatever address and port the caller set. Port 0 lets the system choose a free one,
    // which clients then learn from LocalPort, so tests do not compete for a fixed port.
    static std::shared_ptr<RecordingServer> Create(boost::asio::any_io_executor io, Settings settings)
    {
        settings.Address = "127.0.0.1";
        settings.Port = 0;
        auto server = std::shared_ptr<RecordingServer>(new RecordingServer(std::move(io), std::move(settings)));
        // The callbacks hold a raw pointer because the server owns them: a shared pointer to
        // itself in its own member would keep it alive for good.
        server->OnClientConnected = [raw = server.get()](const std::shared_ptr<TestClientData>& c) {
            raw->Record({"connected", c->ID, 0});
        };
        server->OnClientDisconnected = [raw = server.get()](const std::shared_ptr<TestClientData>& c) {
            raw->Record({"disconnected", c->ID, 0});
        };
        server->MessageHandler = [raw = server.get()](const std::shared_ptr<TestClientData>& c,
                                                      const std::string& command, Payload payload) {
            // A previous count other than 0 means another handler call is still running. The
            // counter belongs to the server, not to a client, so overlaps between two connections
            // are caught as well.
            if (raw->_inside.fetch_add(1) != 0) raw->_overlapped = true;
            std::this_thread::sleep_for(1ms);  // widens the window in which an overlap would show
            raw->Record({command, c->ID, payload.size()});
            raw->_inside.fetch_sub(1);
            // Thrown only after the event is recorded and the counter lowered; otherwise the next
            // call would be taken for an overlap.
            if (command == "boom") throw std::runtime_error("handler failed");
        };
        return server;
    }

    // Stores the level, a space and the text; Logged looks for a part of that line, so tests need
    // not know the level.
    void Log(const std::string& msg, int level) override
    {
        std::lock_guard lock(_mutex);
        _logs.push_back(std::to_string(level) + " " + msg);
    }

    // Returns a copy, so a test can walk through the events while the server's threads go on
    // adding to them.
    std::vector<Seen> SeenEvents()
    {
        std::lock_guard lock(_mutex);
        return _seen;
    }
    std::size_t CountOf(const std::string& what, std::int32_t id)
    {
        std::size_t n = 0;
        // Works on the copy and takes no lock here: SeenEvents locks the same mutex, which is not
        // recursive.
        for (const auto& s : SeenEvents())
            if (s.what == what && s.id == id) ++n;
        return n;
    }
    bool Logged(const std::string& part)
    {
        std::lock_guard lock(_mutex);
        for (const auto& line : _logs)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    bool Overlapped() const { return _overlapped.load(); }

private:
    using TcpServerMy::TcpServerMy;
    void Record(Seen seen)
    {
        std::lock_guard lock(_mutex);
        _seen.push_back(std::move(seen));
    }

    // Guards both the events and the log lines.
    std::mutex _mutex;
    std::vector<Seen> _seen;
    std::vector<std::string> _logs;
    std::atomic<int> _inside{0};
    std::atomic<bool> _overlapped{false};
};

// Builds the bytes with the same writer the project uses for its messages, so the tests can send
// frames and also compare received bytes with them.
Bytes Frame(std::string_view command, const Bytes& payload = {})
{
    Bytes out;
    ServerMessage::WriteToStream(out, command, payload);
    return out;
}

// Gives each test a running server with default settings and stops it afterwards.
class TcpServerMyTest : public ::testing::Test {
protected:
    void SetUp() override { Start({}); }
    void TearDown() override
    {
        // The server has to stop first: join waits until the pool has no work left, and a server
        // that still listens would keep it busy.
        server->Stop();
        pool.join();
    }

    // Also used in the middle of a test to swap the server for one with other limits. Hooks and
    // recorded events belong to the old server and go with it, while `records` stays as it is, so
    // a test that loops over cases has to clear it itself.
    void Start(TcpServerBase::Settings settings)
    {
        if (server) server->Stop();
        server = RecordingServer::Create(pool.get_executor(), std::move(settings));
        // A failed assertion here leaves only this helper, not the test that called it.
        ASSERT_TRUE(server->StartServer());
    }

    // A plain blocking client socket, so the bytes on the wire are the test's own.
    tcp::socket Connect()
    {
        tcp::socket socket(clientIo);
        socket.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"),
                                     static_cast<unsigned short>(server->LocalPort())));
        return socket;
    }

    // Waits until the server has seen `count` connections; returns their ids in accept order.
    std::vector<std::int32_t> ConnectedIds(std::size_t count)
    {
        // Counts events of the current server only, and needs the recording hook: after
        // KeepRecords no "connected" event is stored and this would wait in vain.
        EXPECT_TRUE(Eventually([&] {
            std::size_t n = 0;
            for (const auto& s : server->SeenEvents()) n += s.what == "connected";
            return n >= count;
        }));
        std::vector<std::int32_t> ids;
        for (const auto& s : server->SeenEvents())
            if (s.what == "connected") ids.push_back(s.id);
        return ids;
    }

    // Keeps the server's record of each connection, in accept order, in place of the recording
    // hook of connections.
    void KeepRecords()
    {
        // Has to be called after Start, which brings a new server, and before the first Connect,
        // so that no connection is accepted while the hook is being replaced.
        server->OnClientConnected = [this](const std::shared_ptr<TestClientData>& c) {
            std::lock_guard lock(recordsMutex);
            records.push_back(c);
        };
    }

    // The record of the connection accepted `index`-th, waiting for it; null when none came.
    std::shared_ptr<TestClientData> Record(std::size_t index)
    {
        EXPECT_TRUE(Eventually([&] {
            std::lock_guard lock(recordsMutex);
            return records.size() > index;
        }));
        std::lock_guard lock(recordsMutex);
        // The expectation above does not end the function, so a connection that never came gives
        // null here instead of an index past the end.
        return index < records.size() ? records[index] : nullptr;
    }

    // More than one thread, so that handler calls could really overlap if the server let them, and
    // so that a handler held back by a test leaves threads for reading and accepting.
    boost::asio::thread_pool pool{3};
    // Nobody runs this context; the client sockets use blocking calls only.
    boost::asio::io_context clientIo;
    std::shared_ptr<RecordingServer> server;
    std::mutex recordsMutex;
    std::vector<std::shared_ptr<TestClientData>> records; // guarded by recordsMutex
};

TEST_F(TcpServerMyTest, GivesConsecutiveIdsAndHandsFramesOverInOrderOneAtATime)
{
    // The id counter is shared by the whole process and other tests have already advanced it, so
    // ids are compared relative to its current value.
    const std::int32_t before = ClientData::MAX_ID.load();
    auto first = Connect();
    // Waiting for the first connection before opening the second fixes which of them gets the
    // lower id.
    ConnectedIds(1);
    auto second = Connect();
    const auto ids = ConnectedIds(2);
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0], before + 1);
    EXPECT_EQ(ids[1], before + 2);

    Bytes a;
    // Even frames carry 5 bytes and odd ones none, so a payload handed over with the wrong command
    // would show.
    for (int i = 0; i < 20; ++i) {
        const Bytes f = Frame("a" + std::to_string(i), i % 2 ? Bytes{} : Bytes(5, 1));
        a.insert(a.end(), f.begin(), f.end());
    }
    const Bytes b = Frame("b0", Bytes(300, 2));
    // Many frames in one write from the first, one from the second, interleaved in time.
    boost::asio::write(first, boost::asio::buffer(a));
    boost::asio::write(second, boost::asio::buffer(b));
    // Two connections plus 21 frames, 20 from the first client and one from the second, make 23
    // events.
    ASSERT_TRUE(Eventually([&] { return server->SeenEvents().size() >= 2 + 21; }));

    // The number expected in the next "a" frame. Only the order within a connection is checked;
    // "b0" may turn up anywhere between them.
    int next = 0;
    for (const auto& s : server->SeenEvents()) {
        if (s.what.starts_with("a")) {
            EXPECT_EQ(s.id, ids[0]);
            EXPECT_EQ(s.what, "a" + std::to_string(next));
            EXPECT_EQ(s.payloadBytes, next % 2 ? 0u : 5u);
            ++next;
        } else if (s.what == "b0") {
            EXPECT_EQ(s.id, ids[1]);
            EXPECT_EQ(s.payloadBytes, 300u);
        }
    }
    EXPECT_EQ(next, 20);
    EXPECT_FALSE(server->Overlapped());
}

TEST_F(TcpServerMyTest, ReportsEachDisconnectionOnceAfterTheConnectionsFrames)
{
    KeepRecords();
    auto socket = Connect();
    const auto record = Record(0);
    ASSERT_TRUE(record);
    boost::asio::write(socket, boost::asio::buffer(Frame("ping", Bytes{1})));
    ASSERT_TRUE(Eventually([&] { return server->CountOf("ping", record->ID) == 1; }));

    // Asking twice must still give a single report.
    server->DisconnectClient(record);
    server->DisconnectClient(record);
    // The peer sees the end of the stream; its reader ending reports nothing more.
    std::uint8_t byte = 0;
    boost::system::error_code ec;
    boost::asio::read(socket, boost::asio::buffer(&byte, 1), ec);
    // End of stream, not a reset: a disconnection asked for by the owner closes the connection in
    // an orderly way.
    EXPECT_EQ(ec, boost::asio::error::eof);
    ASSERT_TRUE(Eventually([&] { return server->CountOf("disconnected", record->ID) >= 1; }));
    // Gives a surplus second report time to arrive; without the pause the count of 1 could be read
    // too early.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(server->CountOf("disconnected", record->ID), 1u);
    EXPECT_EQ(server->ConnectedCount(), 0u);
    // The caller may still hold the record after the connection is gone, and sending to it then
    // has to give false.
    EXPECT_FALSE(server->DispatchMessageTo(record, "ping", {}));
    EXPECT_TRUE(server->Logged("Lost connection with " + std::to_string(record->ID)));
}

TEST_F(TcpServerMyTest, WritesFramesByteForByteAndFlushesThemBeforeClosing)
{
    KeepRecords();
    auto socket = Connect();
    const auto record = Record(0);
    ASSERT_TRUE(record);
    EXPECT_TRUE(server->DispatchMessageTo(record, "srverror", {}));
    EXPECT_TRUE(server->DispatchMessageTo(record, "gamecomplete", Bytes(40000, 3)));
    EXPECT_FALSE(server->DispatchMessageTo(record, "card", Bytes(65536, 3)));  // cannot be framed
    server->DisconnectClient(record);  // right after: the queued frames still arrive

    Bytes received;
    boost::system::error_code ec;
    // Reads until the server closes the stream, so the comparison covers all bytes it sent, not
    // just the first ones.
    boost::asio::read(socket, boost::asio::dynamic_buffer(received), ec);
    EXPECT_EQ(ec, boost::asio::error::eof);
    // Only the two accepted frames, in the order they were dispatched: the refused one must not
    // leave even a partial header on the wire.
    const Bytes expected = [] {
        Bytes e = Frame("srverror");
        const Bytes g = Frame("gamecomplete", Bytes(40000, 3));
        e.insert(e.end(), g.begin(), g.end());
        return e;
    }();
    EXPECT_EQ(received, expected);
}

TEST_F(TcpServerMyTest, AHandlerFailureIsLoggedAndTheNextFramesAreHandled)
{
    auto socket = Connect();
    const auto ids = ConnectedIds(1);
    // Both frames go out in one write, so the second is already on its way when the handler throws
    // on the first.
    Bytes bytes = Frame("boom");
    const Bytes after = Frame("after");
    bytes.insert(bytes.end(), after.begin(), after.end());
    boost::asio::write(socket, boost::asio::buffer(bytes));
    ASSERT_TRUE(Eventually([&] { return server->CountOf("after", ids[0]) == 1; }));
    // Read without waiting, since frames are handled one after the other and "after" has been
    // seen: the failure of "boom" has to be logged by then.
    EXPECT_TRUE(server->Logged("Exception in ProcessMessageQueue: "));
    EXPECT_TRUE(server->Logged("handler failed"));
}

TEST_F(TcpServerMyTest, DropsAPeerThatSendsMalformedFramesAndKeepsTheOthers)
{
    // Neither case is a whole frame, so the server has to give up on the opening bytes alone
    // instead of waiting for the rest.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"command above the cap", Bytes{65}},
        {"prefix of six bytes", Bytes{0x80, 0x80, 0x80, 0x80, 0x80, 0x01}},
    };
    auto good = Connect();
    const std::int32_t goodId = ConnectedIds(1)[0];
    // Starts at 1 for the good peer. Each bad peer raises it before waiting, which makes the last
    // id in accept order the one just opened.
    std::size_t connections = 1;
    for (const auto& [name, bytes] : cases) {
        auto bad = Connect();
        const std::int32_t badId = ConnectedIds(++connections).back();
        boost::asio::write(bad, boost::asio::buffer(bytes));
        EXPECT_TRUE(Eventually([&] { return server->CountOf("disconnected", badId) == 1; })) << name;
        boost::system::error_code ec;
        std::uint8_t byte = 0;
        boost::asio::read(bad, boost::asio::buffer(&byte, 1), ec);
        // Any error will do here, because the stream may end by an orderly close or by a reset.
        EXPECT_TRUE(ec) << name << ": the server closed the stream";
    }
    boost::asio::write(good, boost::asio::buffer(Frame("still")));
    // Sent after both bad peers are gone, which shows that dropping them left this connection
    // working.
    EXPECT_TRUE(Eventually([&] { return server->CountOf("still", goodId) == 1; }));
    EXPECT_EQ(server->CountOf("disconnected", goodId), 0u);
}

TEST_F(TcpServerMyTest, ClosesConnectionsThatDoNotJoinInTime)
{
    TcpServerBase::Settings settings;
    settings.UnjoinedTimeout = 200ms;
    Start(settings);
    KeepRecords();
    auto idle = Connect();
    auto joined = Connect();
    const auto first = Record(0);
    const auto second = Record(1);
    ASSERT_TRUE(first && second);
    // Has to happen within the 200 ms counted for unjoined connections; from then on that limit
    // must no longer apply to this one.
    server->MarkJoined(second);
    EXPECT_TRUE(Eventually([&] { return server->CountOf("disconnected", first->ID) == 1; }, 3000ms));
    // Longer than the 200 ms limit, so the joined connection would have been closed by now if the
    // limit still held for it.
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(server->CountOf("disconnected", second->ID), 0u);
    EXPECT_TRUE(server->DispatchMessageTo(second, "ping", {}));
}

TEST_F(TcpServerMyTest, APeerThatStopsReadingIsDroppedWithoutStallingTheOthers)
{
    TcpServerBase::Settings settings;
    // 262144 bytes, room for about four of the 60000-byte frames below; what goes beyond that is
    // absorbed by the kernel's buffers.
    settings.MaxSendQueueBytes = 256 * 1024;
    Start(settings);
    KeepRecords();
    auto stalled = Connect();  // never reads
    auto reader = Connect();
    const auto first = Record(0);
    const auto second = Record(1);
    ASSERT_TRUE(first && second);
    const Bytes big(60000, 7);
    // The loop ends when a dispatch is refused. The limit of 10000 only makes a server with an
    // unbounded queue fail the test instead of filling memory.
    int sent = 0;
    while (server->DispatchMessageTo(first, "card", big) && sent < 10000) ++sent;
    EXPECT_LT(sent, 10000) << "the send queue is bounded";
    EXPECT_TRUE(Eventually([&] { return server->CountOf("disconnected", first->ID) == 1; }));

    // The other peer still gets its frame, whole and unmixed with the stalled peer's data.
    EXPECT_TRUE(server->DispatchMessageTo(second, "ping", Bytes{1, 2}));
    Bytes got(Frame("ping", Bytes{1, 2}).size());
    boost::asio::read(reader, boost::asio::buffer(got));
    EXPECT_EQ(got, Frame("ping", Bytes{1, 2}));
}

// The cap is what drops the peer: not before its queue holds the cap, and not much after (the
// kernel buffers of both ends absorb the rest), whether the answers are big or tiny.
TEST_F(TcpServerMyTest, APeerThatStopsReadingIsDroppedOnceItsSendQueuePassesItsCap)
{
    struct Case {
        const char* what;
        std::size_t frameBytes;
        std::size_t maxBytes;
        std::size_t maxFrames;
    };
    // Each case puts the other bound far out of reach, 1048576 frames or 1 GiB, so it is clear
    // which one drops the peer.
    const Case cases[] = {
        {"by bytes", 20000, 200 * 1024, 1 << 20},
        {"by frames", 2, 1 << 30, 300},
    };
    for (const auto& c : cases) {
        TcpServerBase::Settings settings;
        settings.MaxSendQueueBytes = c.maxBytes;
        settings.MaxSendQueueFrames = c.maxFrames;
        // Small kernel buffers on both ends keep down the number of frames that leave the queue
        // unread, which makes the upper limit below tight enough to mean something.
        settings.SocketSendBufferBytes = 4096;
        Start(settings);
        KeepRecords();
        tcp::socket stalled(clientIo);
        stalled.open(tcp::v4());
        // Set between open and connect, as the receive window is settled while connecting; this is
        // why the fixture's Connect is not used here.
        stalled.set_option(boost::asio::socket_base::receive_buffer_size(4096));
        stalled.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"),
                                      static_cast<unsigned short>(server->LocalPort())));
        const auto record = Record(0);
        ASSERT_TRUE(record) << c.what;
        const Bytes payload(c.frameBytes, 7);
        const std::size_t frameSize = Frame("card", payload).size();
        std::size_t sent = 0;
        while (sent < 1000000 && server->DispatchMessageTo(record, "card", payload))
            ++sent;
        // For the first case 204800 bytes divided by a frame of slightly over 20000 gives 10, well
        // below its frame bound. For the second the frame bound of 300 is the smaller one.
        const std::size_t capFrames = std::min(c.maxFrames, c.maxBytes / frameSize);
        // What the two kernel buffers can hold at most (each doubled by the kernel, with slack).
        const std::size_t kernelFrames = 64 * 1024 / frameSize + 1;
        // In the first case the peer takes at least 10 frames and at most 14: 65536 bytes of
        // kernel buffers hold 3 whole frames, plus 1 for rounding.
        EXPECT_GE(sent, capFrames) << c.what;
        EXPECT_LE(sent, capFrames + kernelFrames) << c.what;
        EXPECT_TRUE(Eventually([&] { return server->CountOf("disconnected", record->ID) == 1; })) << c.what;
        // The next round asks for record 0 again and would otherwise get the connection of this
        // round, which belongs to a stopped server.
        std::lock_guard lock(recordsMutex);
        records.clear();
    }
}

TEST_F(TcpServerMyTest, ReportsAPortThatCannotBeOpened)
{
    TcpServerBase::Settings settings;
    settings.Address = "127.0.0.1";
    settings.Port = server->LocalPort();  // taken by the fixture's server
    auto second = TcpServerMy<TestClientData>::Create(pool.get_executor(), settings);
    std::string failure;
    // Set before StartServer, because the failure is expected to be reported before that call
    // returns.
    second->OnFailedListenToSocket = [&](const std::string& message) { failure = message; };
    EXPECT_FALSE(second->StartServer());
    EXPECT_FALSE(failure.empty());
    second->Stop();
}

TEST_F(TcpServerMyTest, APeerWhoseFramesPileUpUnhandledIsDroppedByTheirBytesAndReset)
{
    TcpServerBase::Settings settings;
    // 262144 bytes: four waiting frames of 60000 bytes fit, a fifth exceeds it.
    settings.MaxQueuedBytesPerClient = 256 * 1024;
    Start(settings);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> holding{false};
    // The new handler only adds the wait and then passes on to the recording one, so frames still
    // show up in the events.
    auto previous = server->MessageHandler;
    server->MessageHandler = [&, released](const std::shared_ptr<TestClientData>& c, const std::string& command,
                                           RecordingServer::Payload payload) {
        if (command == "hold") {
            holding = true;
            released.wait();  // a slow handler: everything read meanwhile waits in the queue
        }
        previous(c, command, payload);
    };
    auto flooding = Connect();
    const std::int32_t id = ConnectedIds(1)[0];
    boost::asio::write(flooding, boost::asio::buffer(Frame("hold")));
    // Makes sure the handler is blocked before the flood starts; otherwise frames could be handled
    // as they come and never pile up.
    ASSERT_TRUE(Eventually([&] { return holding.load(); }));
    // Far fewer frames than the count bound, far more bytes than the byte bound.
    const Bytes big = Frame("card", Bytes(60000, 1));
    boost::system::error_code ec;
    // Ten frames are about 600000 bytes, more than twice the bound. An error ends the loop early,
    // as the server may reset the connection during the flood.
    for (int i = 0; i < 10 && !ec; ++i) boost::asio::write(flooding, boost::asio::buffer(big), ec);
    EXPECT_TRUE(Eventually([&] { return server->ConnectedCount() == 0; })) << "dropped while the handler is busy";
    // The dropped flooder is reset, not closed gracefully: the server reads none of the rest of
    // its flood (a graceful close would read and discard it for the whole linger time, 2 s).
    const auto floodStart = std::chrono::steady_clock::now();
    while (!ec && std::chrono::steady_clock::now() - floodStart < 1500ms)
        boost::asio::write(flooding, boost::asio::buffer(big), ec);
    // Writing to a reset connection gives one of these two, depending on whether the reset has
    // already been reported to the socket.
    EXPECT_TRUE(ec == boost::asio::error::connection_reset || ec == boost::asio::error::broken_pipe) << ec.message();
    EXPECT_LT(std::chrono::steady_clock::now() - floodStart, 1000ms);
    // The disconnection is awaited only after the handler is let go: the report comes after the
    // connection's frames, and "hold" is still being handled until now.
    release.set_value();
    ASSERT_TRUE(Eventually([&] { return server->CountOf("disconnected", id) == 1; }));
    // The frames still waiting when the peer was dropped are not all handed over.
    EXPECT_LT(server->CountOf("card", id), 10u);
    EXPECT_TRUE(server->Logged("sends faster than its frames are handled"));
}

// Until the owner accepts its join a connection may have only a few frames waiting (exactly the
// bound, not one more): a flooder is dropped before any of its frames is handled; once joined,
// the larger bound applies.
TEST_F(TcpServerMyTest, BeforeItsJoinIsAcceptedAConnectionMayQueueOnlyAFewFrames)
{
    struct Case {
        bool joined;
        int burst;
        bool dropped;
    };
    // With a bound of 8, a burst of 8 must pass and 9 must not; 20 frames pass once the connection
    // is joined.
    for (const Case c : {Case{false, 8, false}, Case{false, 9, true}, Case{true, 20, false}}) {
        SCOPED_TRACE(std::string(c.joined ? "joined, " : "not joined, ") + std::to_string(c.burst) + " frames");
        const bool joined = c.joined;
        TcpServerBase::Settings settings;
        settings.MaxQueuedFramesBeforeJoin = 8;
        settings.MaxQueuedFramesPerClient = 1024;
        Start(settings);
        KeepRecords();
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        std::atomic<bool> holding{false};
        auto previous = server->MessageHandler;
        server->MessageHandler = [&, released](const std::shared_ptr<TestClientData>& c, const std::string& command,
                                               RecordingServer::Payload payload) {
            if (command == "hold") {
                holding = true;
                released.wait();
            }
            previous(c, command, payload);
        };
        auto peer = Connect();
        const auto record = Record(0);
        ASSERT_NE(record, nullptr);
        if (joined)
            server->MarkJoined(record);
        boost::asio::write(peer, boost::asio::buffer(Frame("hold")));
        // "hold" must have left the queue before the burst is sent, so that only the pings count:
        // 8 of them fill the bound exactly.
        ASSERT_TRUE(Eventually([&] { return holding.load(); }));
        Bytes burst;
        for (int i = 0; i < c.burst; ++i) {
            const Bytes one = Frame("ping");
            burst.insert(burst.end(), one.begin(), one.end());
        }
        boost::asio::write(peer, boost::asio::buffer(burst));
        // The drop is awaited while the handler is still blocked. Where none is expected, the
        // pause gives the server time to read the burst and drop the peer wrongly before the queue
        // is emptied.
        if (c.dropped)
            EXPECT_TRUE(Eventually([&] { return server->ConnectedCount() == 0; })) << "an unjoined flooder is dropped";
        else
            std::this_thread::sleep_for(100ms);
        release.set_value();
        if (!c.dropped) {
            EXPECT_TRUE(Eventually([&] { return server->CountOf("ping", record->ID) == static_cast<std::size_t>(c.burst); }));
            EXPECT_EQ(server->ConnectedCount(), 1u);
        } else {
            ASSERT_TRUE(Eventually([&] { return server->CountOf("disconnected", record->ID) == 1; }));
            EXPECT_EQ(server->CountOf("ping", record->ID), 0u) << "its backlog is discarded unhandled";
        }
        // The installed handler refers to variables of this round, so it is taken out before they
        // go out of scope.
        server->MessageHandler = previous;
        std::lock_guard lock(recordsMutex);
        records.clear();
    }
}


// A peer that is cut and comes back is welcome however often; one dropped for flooding that keeps
// coming back is reset as it is accepted, before the server keeps any record of it.
TEST_F(TcpServerMyTest, AnAddressDroppedAgainAndAgainIsRefusedAtOnceWhileCutsAreWelcome)
{
    TcpServerBase::Settings settings;
    settings.MaxQueuedFramesBeforeJoin = 8;
    // One free drop means the second flood starts the refusal, and 60 s outlasts the rest of the
    // test.
    settings.DropThrottle.FreeDrops = 1;
    settings.DropThrottle.FirstRefusal = 60s;
    Start(settings);
    const auto connections = [&] {
        std::size_t n = 0;
        for (const auto& s : server->SeenEvents()) n += s.what == "connected";
        return n;
    };
    // A plain recv: the library's blocking read would wait past the socket's time-out.
    const auto endedByServer = [](tcp::socket& socket) {
        const timeval patience{5, 0};  // a test that fails ends too
        ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        std::uint8_t byte = 0;
        const auto got = ::recv(socket.native_handle(), &byte, 1, 0);
        // True for an orderly end or a reset. A time-out gives another error and so counts as not
        // ended.
        return got == 0 || (got < 0 && errno == ECONNRESET);
    };
    Bytes flood;
    // 200 frames against a bound of 8: the recording handler sleeps 1 ms per frame, so the queue
    // grows faster than it is emptied.
    for (int i = 0; i < 200; ++i) {
        const Bytes one = Frame("ping");
        flood.insert(flood.end(), one.begin(), one.end());
    }
    for (std::size_t cut = 1; cut <= 5; ++cut) {
        auto peer = Connect();
        // Waits until the server has registered the connection, so that it is a known one that is
        // cut. Five cuts would be far past the single free drop if they counted.
        ConnectedIds(cut);
        peer.close();
    }
    auto keeper = Connect();  // an honest peer of the same address, still connected
    ConnectedIds(6);
    for (int dropped = 0; dropped < 2; ++dropped) {
        SCOPED_TRACE("flood " + std::to_string(dropped + 1));
        auto flooder = Connect();
        // Five cut peers and the keeper make 6, so the two flooders are connections 7 and 8.
        ConnectedIds(7 + static_cast<std::size_t>(dropped));
        boost::system::error_code ec;
        boost::asio::write(flooder, boost::asio::buffer(flood), ec);
        EXPECT_TRUE(endedByServer(flooder));
    }
    EXPECT_TRUE(Eventually([&] { return server->Logged("127.0.0.1 is dropped again and again"); }));
    // While a connection of the address is open the address is a shared one: it is let in.
    auto beside = Connect();
    const std::vector<std::int32_t> ids = ConnectedIds(9);
    ASSERT_EQ(ids.size(), 9u);
    keeper.close();
    beside.close();
    // Index 5 is the keeper and index 8 the peer beside it. Both have to be gone, since any open
    // connection of the address would let the next one in.
    ASSERT_TRUE(Eventually([&] { return server->CountOf("disconnected", ids[5]) == 1 && server->CountOf("disconnected", ids[8]) == 1; }));
    // Connecting itself still succeeds, as the system completes it before the server accepts; the
    // refusal shows only when reading.
    auto refused = Connect();
    EXPECT_TRUE(endedByServer(refused)) << "reset as it is accepted";
    // Leaves time for a wrongly made record to appear. The 9 are five cuts, the keeper, two
    // flooders and the one beside.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(connections(), 9u) << "no record was made for the refused connection";
}

}  // namespace
}  // namespace qel
