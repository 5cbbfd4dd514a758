// Frames per second through the battle codec (encode + decode) and through one loopback
// connection (frames sent, echoed frame by frame by the far end, read back), side by side with a
// bare Asio echo of the same bytes over the same kind of connection. The ratio of the two
// loopback figures is what to watch.
#include "net/codec/FrameReader.h"
#include "net/codec/ServerMessage.h"
#include "net/transport/FrameConnection.h"

#include <benchmark/benchmark.h>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/write.hpp>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace qel;
using tcp = boost::asio::ip::tcp;

// A whole window is sent before waiting for its echoes, so the loopback figures show throughput
// and not the delay of single round trips.
constexpr int WindowFrames = 256;  // frames in flight per round
const std::vector<std::uint8_t> Payload(64, 0x5A);

void BM_FrameEncodeDecode(benchmark::State& state)
{
    // Kept outside the loop: clear() leaves the capacity in place, so rounds after the first
    // append without growing the buffer.
    std::vector<std::uint8_t> stream;
    FrameReader reader;
    ServerMessage frame;
    std::int64_t frames = 0;
    for (auto _ : state) {
        stream.clear();
        for (int i = 0; i < WindowFrames; ++i) ServerMessage::WriteToStream(stream, "card", Payload);
        // Read moves this span forward past each frame it takes, which is what ends the loop
        // below. Frames are counted as they are decoded, so the reported items are those really
        // read back.
        std::span<const std::uint8_t> input(stream);
        while (reader.Read(input, frame) == FrameReader::Result::Frame) ++frames;
        benchmark::DoNotOptimize(frame);
    }
    state.SetItemsProcessed(frames);
}
BENCHMARK(BM_FrameEncodeDecode);

// A connected pair of sockets on 127.0.0.1, each on a strand of `pool`.
std::pair<FrameConnection::Socket, FrameConnection::Socket> SocketPair(boost::asio::thread_pool& pool)
{
    // Port 0 lets the system pick a free port, which local_endpoint() then reports to the client.
    tcp::acceptor acceptor(pool, {boost::asio::ip::make_address("127.0.0.1"), 0});
    FrameConnection::Socket client(boost::asio::make_strand(pool.get_executor()));
    FrameConnection::Socket server(boost::asio::make_strand(pool.get_executor()));
    // The acceptor is already listening, so connect completes through its backlog before accept is
    // called, and one thread can do both in this order.
    client.connect(acceptor.local_endpoint());
    acceptor.accept(server);
    // Turns off Nagle's algorithm, which could otherwise hold small frames back while earlier data
    // is unacknowledged.
    client.set_option(tcp::no_delay(true));
    server.set_option(tcp::no_delay(true));
    return {std::move(client), std::move(server)};
}

// Spins until the running total reaches `value`, with no timeout, so it returns only once every
// expected echo has come back. The acquire load pairs with the release increments made on the
// pool's threads.
void WaitFor(const std::atomic<std::int64_t>& counter, std::int64_t value)
{
    while (counter.load(std::memory_order_acquire) < value) std::this_thread::yield();
}

void BM_LoopbackFrames(benchmark::State& state)
{
    boost::asio::thread_pool pool(2);
    auto [clientSocket, serverSocket] = SocketPair(pool);
    auto client = FrameConnection::Create(std::move(clientSocket), {});
    auto server = FrameConnection::Create(std::move(serverSocket), {});
    std::atomic<std::int64_t> received{0};
    // Captures a raw pointer so that the handler does not own the connection it is given to.
    // `server` stays in scope until after pool.join(), so the pointer remains valid while handlers
    // can run.
    server->Start([raw = server.get()](ServerMessage& frame) { raw->Send(frame.Command, frame.Payload()); }, {});
    client->Start([&received](ServerMessage&) { received.fetch_add(1, std::memory_order_release); }, {});
    std::int64_t sent = 0;
    for (auto _ : state) {
        for (int i = 0; i < WindowFrames; ++i) client->Send("card", Payload);
        // A running total, because `received` is not reset between rounds: the first wait is for
        // 256, the second for 512.
        sent += WindowFrames;
        WaitFor(received, sent);
    }
    state.SetItemsProcessed(sent);
    // Both ends are closed before the join, which waits for outstanding work and would not return
    // while a read was still pending.
    client->Close();
    server->Close();
    pool.join();
}
BENCHMARK(BM_LoopbackFrames)->UseRealTime();

// The same bytes, echoed by plain Asio reads and writes without any framing.
class RawEcho : public std::enable_shared_from_this<RawEcho> {
public:
    explicit RawEcho(FrameConnection::Socket socket) : _socket(std::move(socket)), _buffer(64 * 1024) {}
    void Start()
    {
        // The captured `self` keeps the object alive while an operation is pending. The next read
        // starts only when the write has finished, so _buffer is not overwritten while it is being
        // sent; an error on either side ends the chain.
        _socket.async_read_some(boost::asio::buffer(_buffer), [self = shared_from_this()](auto ec, std::size_t n) {
            if (ec) return;
            boost::asio::async_write(self->_socket, boost::asio::buffer(self->_buffer.data(), n),
                                     [self](auto writeError, std::size_t) {
                                         if (!writeError) self->Start();
                                     });
        });
    }
    FrameConnection::Socket _socket;
    std::vector<std::uint8_t> _buffer;
};

// Counts the echoed bytes without looking at them. It holds references to the socket and the
// counter, so both have to outlive the last handler; the benchmark ensures this by joining the
// pool before they go out of scope.
class RawReader : public std::enable_shared_from_this<RawReader> {
public:
    RawReader(FrameConnection::Socket& socket, std::atomic<std::int64_t>& bytes) : _socket(socket), _bytes(bytes) {}
    void Start()
    {
        _socket.async_read_some(boost::asio::buffer(_buffer), [self = shared_from_this()](auto ec, std::size_t n) {
            if (ec) return;
            self->_bytes.fetch_add(static_cast<std::int64_t>(n), std::memory_order_release);
            self->Start();
        });
    }
    FrameConnection::Socket& _socket;
    std::atomic<std::int64_t>& _bytes;
    std::vector<std::uint8_t> _buffer = std::vector<std::uint8_t>(64 * 1024);
};

void BM_LoopbackAsioEcho(benchmark::State& state)
{
    boost::asio::thread_pool pool(2);
    auto [clientSocket, serverSocket] = SocketPair(pool);
    auto echo = std::make_shared<RawEcho>(std::move(serverSocket));
    echo->Start();
    std::atomic<std::int64_t> received{0};
    auto reader = std::make_shared<RawReader>(clientSocket, received);
    boost::asio::post(clientSocket.get_executor(), [reader] { reader->Start(); });
    std::vector<std::uint8_t> window;
    // Encoded once, so the measured rounds carry no framing cost and send 256 frames in a single
    // write.
    for (int i = 0; i < WindowFrames; ++i) ServerMessage::WriteToStream(window, "card", Payload);
    std::int64_t sentBytes = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        // Started on the socket's strand because the reader's handlers use the same socket there,
        // and a socket must not be used from two threads at once. `window` is captured by
        // reference and must stay unchanged until the write is done.
        boost::asio::post(clientSocket.get_executor(), [&clientSocket, &window] {
            boost::asio::async_write(clientSocket, boost::asio::buffer(window), [](auto, std::size_t) {});
        });
        sentBytes += static_cast<std::int64_t>(window.size());
        frames += WindowFrames;
        // Waits on bytes, since TCP may split or merge frames between reads; `frames` is counted
        // apart so that items per second compare with BM_LoopbackFrames.
        WaitFor(received, sentBytes);
    }
    state.SetItemsProcessed(frames);
    // Closing on each socket's own strand cancels its pending read. The handler then sees an error
    // and starts no other, which lets the join below return.
    boost::asio::post(clientSocket.get_executor(), [&clientSocket] {
        boost::system::error_code ec;
        clientSocket.close(ec);
    });
    boost::asio::post(echo->_socket.get_executor(), [echo] {
        boost::system::error_code ec;
        echo->_socket.close(ec);
    });
    pool.join();
}
BENCHMARK(BM_LoopbackAsioEcho)->UseRealTime();

}  // namespace
