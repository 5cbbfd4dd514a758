/*
 * Accepts TCP connections on a local port, opens one to the upstream server for each and copies
 * bytes both ways, so that a caller can break a link in the middle of a match or refuse new ones
 * for a while. All handlers run on the threads of one io_context, and each pair keeps its socket
 * work on its own strand. The proxy lists pairs by weak pointer under a mutex; the pending
 * handlers are what keeps a pair alive. Flags asked from other threads are atomic.
 */
#include "CuttingProxy.h"

#include "net/codec/FrameReader.h"

#include <boost/asio/bind_executor.hpp>
#include <boost/asio/connect.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/write.hpp>

#include <array>

namespace qel::storm {

using boost::asio::ip::tcp;

// One client connection and its upstream connection. Each handler holds a shared pointer to the
// pair, so it lives until both directions have stopped. It must therefore be owned by a shared_ptr
// before Start is called.
class CuttingProxy::Pair : public std::enable_shared_from_this<Pair> {
public:
    using Strand = boost::asio::strand<boost::asio::io_context::executor_type>;

    Pair(Strand strand, tcp::socket client) : _strand(strand), _client(std::move(client)), _server(strand) {}

    void Start(const tcp::endpoint& upstream)
    {
        _server.async_connect(upstream, boost::asio::bind_executor(_strand, [self = shared_from_this()](
                                                                                const boost::system::error_code& ec) {
            if (ec) {
                self->Close(false);
                return;
            }
            // The two directions run as independent loops, each with its own buffer, and start
            // only once the server is connected.
            self->Relay(self->_client, self->_server, self->_up, false);
            self->Relay(self->_server, self->_client, self->_down, true);
        }));
    }

    // Mid-match: the server has sent a move and not the end. Any thread.
    bool MidMatch() const { return _moves.load() > 0 && !_ended.load() && !_closed.load(); }
    bool Closed() const { return _closed.load(); }

    // Resets both sockets (no orderly end: the peers see the link break). Any thread.
    void Cut()
    {
        // Posted because the sockets may be touched only on the strand. The call returns before
        // the sockets are closed.
        boost::asio::post(_strand, [self = shared_from_this()] { self->Close(true); });
    }

private:
    using Buffer = std::array<std::uint8_t, 16 * 1024>;

    // Reads once, writes all of those bytes, then starts again. The next read waits for the write,
    // so the buffer is never overwritten while in use and a slow receiver holds back the sender.
    // The references are to members of the pair, which self keeps alive.
    void Relay(tcp::socket& from, tcp::socket& to, Buffer& buffer, bool downstream)
    {
        from.async_read_some(
            boost::asio::buffer(buffer),
            boost::asio::bind_executor(_strand, [self = shared_from_this(), &from, &to, &buffer, downstream](
                                                    const boost::system::error_code& ec, std::size_t bytes) {
                // An error or end of stream in one direction closes both sockets, which ends the
                // other loop too.
                if (ec || self->_closed.load()) {
                    self->Close(false);
                    return;
                }
                // Watched before it is forwarded, so the match state is up to date by the time the
                // client can see the message.
                if (downstream)
                    self->Watch(std::span<const std::uint8_t>(buffer.data(), bytes));
                boost::asio::async_write(to, boost::asio::buffer(buffer.data(), bytes),
                                         boost::asio::bind_executor(self->_strand, [self, &from, &to, &buffer, downstream](
                                                                                       const boost::system::error_code& writeError,
                                                                                       std::size_t) {
                                             if (writeError || self->_closed.load()) {
                                                 self->Close(false);
                                                 return;
                                             }
                                             self->Relay(from, to, buffer, downstream);
                                         }));
            }));
    }

    // Works through the frames in one chunk, which may hold several or only part of one. Read has
    // to move input past the bytes it used, or the loop would not end. Any result other than a
    // whole frame stops the watching of this chunk; the bytes are still forwarded.
    void Watch(std::span<const std::uint8_t> input)
    {
        while (!input.empty()) {
            if (_reader.Read(input, _frame) != FrameReader::Result::Frame)
                return;
            const std::string& command = _frame.Command;
            if (command == "card" || command == "endturn" || command == "mulligan" || command == "endmulligan")
                ++_moves;
            else if (command == "gamecomplete" || command == "srverror")
                _ended = true;
        }
    }

    void Close(bool reset)
    {
        // Both loops and Cut can arrive here; the exchange lets only the first one do the work.
        if (_closed.exchange(true))
            return;
        boost::system::error_code ignored;
        for (tcp::socket* socket : {&_client, &_server}) {
            // Linger with a zero timeout makes close send a reset. Without it, shutdown ends the
            // connection in order. Errors are ignored because a socket may be unconnected or
            // already broken.
            if (reset)
                socket->set_option(boost::asio::socket_base::linger(true, 0), ignored);
            else
                socket->shutdown(tcp::socket::shutdown_both, ignored);
            socket->close(ignored);
        }
    }

    Strand _strand;
    tcp::socket _client;
    tcp::socket _server;
    Buffer _up{};
    Buffer _down{};
    FrameReader _reader;  // strand only: the server's frames
    ServerMessage _frame;
    // These three are written on the strand and read from other threads through MidMatch and
    // Closed.
    std::atomic<int> _moves{0};
    std::atomic<bool> _ended{false};
    std::atomic<bool> _closed{false};
};

CuttingProxy::CuttingProxy(int upstreamPort, int threads, std::uint32_t seed)
    : _acceptor(_io), _upstream(boost::asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(upstreamPort)),
      _random(seed)
{
    // Port 0 lets the system choose a free port; the real one is read back after binding.
    const tcp::endpoint local(boost::asio::ip::make_address("127.0.0.1"), 0);
    _acceptor.open(local.protocol());
    _acceptor.set_option(tcp::acceptor::reuse_address(true));
    _acceptor.bind(local);
    _acceptor.listen();
    _port = _acceptor.local_endpoint().port();
    // The first accept has to be pending before the threads start, as run returns at once when
    // there is no work.
    Accept();
    for (int i = 0; i < threads; ++i)
        _threads.emplace_back([this] { _io.run(); });
}

CuttingProxy::~CuttingProxy()
{
    Stop();
}

void CuttingProxy::Accept()
{
    // Takes one connection at a time; each path that should go on serving has to call Accept
    // again.
    _acceptor.async_accept(boost::asio::make_strand(_io), [this](const boost::system::error_code& ec, tcp::socket socket) {
        if (ec || _stopped.load())
            return;
        // Counted before the refusal check, so refused connections are included.
        ++_accepted;
        if (std::chrono::steady_clock::now().time_since_epoch().count() < _refuseUntil.load()) {
            // A reset, not an orderly end: the client takes it as a broken link and tries again.
            boost::system::error_code ignored;
            socket.set_option(boost::asio::socket_base::linger(true, 0), ignored);
            socket.close(ignored);
            Accept();
            return;
        }
        auto strand = boost::asio::make_strand(_io);
        // The accepted socket runs on its own strand; the pair's handlers are bound to one.
        tcp::socket client(strand, tcp::v4(), socket.release());
        auto pair = std::make_shared<Pair>(strand, std::move(client));
        {
            std::lock_guard lock(_pairsMutex);
            // Ended pairs are dropped at each new connection, which keeps the list from growing
            // with old entries.
            std::erase_if(_pairs, [](const std::weak_ptr<Pair>& weak) {
                const auto held = weak.lock();
                return !held || held->Closed();
            });
            // Listed before Start, so Cut and Stop can find the pair while it is still connecting.
            _pairs.push_back(pair);
        }
        pair->Start(_upstream);
        Accept();
    });
}

// Picks one of the pairs in mid-match at random and resets it. Returns false when there is none;
// true means that the reset was posted, not that it has happened yet.
bool CuttingProxy::Cut()
{
    std::shared_ptr<Pair> chosen;
    {
        std::lock_guard lock(_pairsMutex);
        std::vector<std::shared_ptr<Pair>> candidates;
        for (const auto& weak : _pairs)
            if (auto pair = weak.lock(); pair && pair->MidMatch())
                candidates.push_back(std::move(pair));
        if (candidates.empty())
            return false;
        // The distribution includes both ends, hence size - 1. An empty list has returned already,
        // as 0 - 1 would wrap to a huge index. The lock also guards the random generator.
        chosen = candidates[std::uniform_int_distribution<std::size_t>(0, candidates.size() - 1)(_random)];
    }
    chosen->Cut();
    ++_cuts;
    return true;
}

// Sets a deadline in steady clock ticks, which Accept compares directly. A later call replaces the
// earlier deadline, even with a shorter one. Pairs already running are not affected.
void CuttingProxy::RefuseFor(std::chrono::milliseconds duration)
{
    _refuseUntil = (std::chrono::steady_clock::now() + duration).time_since_epoch().count();
}

CuttingProxy::Counts CuttingProxy::GetCounts() const
{
    // The values are read one after another, so they need not belong to the same instant. Pairs
    // still connecting count as open.
    Counts counts;
    counts.accepted = _accepted.load();
    counts.cuts = _cuts.load();
    std::lock_guard lock(_pairsMutex);
    for (const auto& weak : _pairs)
        if (auto pair = weak.lock(); pair && !pair->Closed())
            ++counts.open;
    return counts;
}

void CuttingProxy::Stop()
{
    // Makes a second call harmless, such as the destructor's after an explicit Stop. The first
    // call must not come from one of the proxy's own threads, since it joins them.
    if (_stopped.exchange(true))
        return;
    boost::asio::post(_io, [this] {
        boost::system::error_code ignored;
        _acceptor.close(ignored);
    });
    {
        std::lock_guard lock(_pairsMutex);
        for (const auto& weak : _pairs)
            if (auto pair = weak.lock())
                pair->Cut();
        _pairs.clear();
    }
    // Makes run return although an accept or read may still be pending; without it the joins could
    // wait for ever.
    _io.stop();
    for (auto& thread : _threads)
        thread.join();
    _threads.clear();
}

}  // namespace qel::storm
