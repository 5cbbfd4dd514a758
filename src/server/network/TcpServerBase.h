#pragma once

// Threads: the server's sockets run on strands of its I/O executor (one per connection plus one
// for the acceptor); every callback of the owner (connected, frame, disconnected) runs on the
// server's handler strand, one call at a time. DispatchMessageTo, DisconnectClient, MarkJoined
// and Stop may be called from any thread, also from inside a callback.
// Locks: _clientsMutex and _queueMutex are leaves (never held together, never across a socket
// call or a callback); a connection's send-queue lock is taken with neither held.

#include "net/codec/ServerMessage.h"
#include "net/transport/FrameConnection.h"
#include "server/network/ClientData.h"
#include "server/network/PeerThrottle.h"

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>

namespace qel {

// The battle server's transport, without the type of its connection records (TcpServerMy<T>
// adds it): listens on one TCP port, gives every accepted connection a record and reads its
// frames, and hands the owner, one at a time on a single handler strand, the connection, each
// frame and the disconnection, in the order they happened per connection and in queue order
// across connections. It knows nothing of matches.
//
// Peer input is untrusted: a malformed frame (a command above 64 bytes, a length prefix above
// five bytes) drops the connection; a connection that floods the handler queue (more than
// MaxQueuedFramesPerClient frames, MaxQueuedFramesBeforeJoin before the owner accepted its join,
// or MaxQueuedBytesPerClient bytes not yet handled) is dropped;
// a connection the owner has not confirmed with MarkJoined within UnjoinedTimeout is closed.
// A dropped flooder is aborted (reset), not closed gracefully, so the rest of its flood is never
// read. An address whose connections keep being dropped so is refused for a while (DropThrottle)
// unless a connection of it is still open: its new connections are reset as they are accepted,
// before any record or read.
// Frames of a connection that are still queued when its disconnection has been reported are not
// handed over, and a frame read after the connection was removed is dropped at once (no work is
// queued for it, nothing is logged). Each connection's sends go to a
// bounded queue written by its strand, so one peer that stops reading cannot stall the others;
// when the queue overflows the connection is dropped.
//
// Ownership: made by the derived class, held by shared_ptr (pending socket operations and posted
// handler work keep it alive). Stop closes the port and every connection; the owner calls it
// before dropping the server.
class TcpServerBase : public std::enable_shared_from_this<TcpServerBase> {
public:
    static constexpr int INFO = 0;
    static constexpr int TRACE = 1;
    static constexpr int ERROR = 2;

    struct Settings {
        std::string Address = "0.0.0.0";  // all IPv4 interfaces
        int Port = 8052;                   // 0: any free port (LocalPort tells which)
        std::chrono::milliseconds UnjoinedTimeout{30'000};
        std::size_t MaxSendQueueBytes = 1024 * 1024;
        // A match sends a seat a few hundred frames in all; far more waiting unread is a peer
        // that does not read.
        std::size_t MaxSendQueueFrames = 512;
        // The kernel's send buffer of each connection (0: the system's, which grows to
        // megabytes): bounded, a peer that stops reading is found out after a few thousand
        // small answers rather than hundreds of thousands.
        int SocketSendBufferBytes = 64 * 1024;
        std::size_t MaxQueuedFramesPerClient = 1024;
        // Until its join is accepted a connection has no business sending more than a few
        // frames: a flooder is found out before any of its frames is handled.
        std::size_t MaxQueuedFramesBeforeJoin = 64;
        std::size_t MaxQueuedBytesPerClient = 1024 * 1024;  // frames read and not yet handled
        PeerThrottle::Settings DropThrottle;
    };

    virtual ~TcpServerBase();
    TcpServerBase(const TcpServerBase&) = delete;
    TcpServerBase& operator=(const TcpServerBase&) = delete;

    // Opens the port and starts accepting; returns at once. When the port cannot be opened, logs
    // "SocketException <text>" at ERROR, raises the failed-listen callback and returns false.
    bool StartServer();
    // Closes the port and every connection (each is reported disconnected). Idempotent.
    void Stop();
    // Closes the port only; the connections stay. Any thread.
    void StopAccepting();
    // The port listened on (useful with Port 0); 0 before StartServer.
    int LocalPort() const { return _localPort; }

    // Queues one frame for one connection; true when it was taken. A connection that is gone,
    // or whose send queue overflowed, gives false, logs "Lost connection with <ID>" and is
    // removed. A payload above 65,535 bytes cannot be framed: false, logged at ERROR, and the
    // connection stays.
    bool DispatchMessageTo(const std::shared_ptr<ClientData>& client, const ServerMessage& message);
    bool DispatchMessageTo(const std::shared_ptr<ClientData>& client, std::string_view command,
                           std::span<const std::uint8_t> payload);
    // Removes and closes one connection; reported disconnected once, whoever calls first.
    // The frames queued for it are still written before the socket closes.
    void DisconnectClient(const std::shared_ptr<ClientData>& client);
    // The same for a peer dropped for misbehaving (flooding, not reading): the connection is
    // aborted, its queued frames and whatever it sent that is still unread are discarded.
    void DropClient(const std::shared_ptr<ClientData>& client);
    // The owner accepted this connection (a valid join): the unjoined time-out no longer applies.
    void MarkJoined(const std::shared_ptr<ClientData>& client);

    std::size_t ConnectedCount() const;

    // Logging hook; this class logs nothing itself.
    virtual void Log(const std::string& msg, int level);
    // Whether a line of `level` would be written: the per-frame lines are built only then.
    virtual bool IsLogged(int level) const;

protected:
    TcpServerBase(boost::asio::any_io_executor io, Settings settings);

    virtual std::shared_ptr<ClientData> MakeClientData() = 0;
    virtual void RaiseConnected(const std::shared_ptr<ClientData>& client) = 0;
    virtual void RaiseDisconnected(const std::shared_ptr<ClientData>& client) = 0;
    virtual void RaiseMessage(const std::shared_ptr<ClientData>& client, const std::string& command,
                              std::span<const std::uint8_t> payload) = 0;
    virtual void RaiseFailedListen(const std::string& message) = 0;
    // Runs on the connection's strand for a frame that no earlier frame of the same connection
    // waits ahead of in the handler queue. Returning true takes the frame past the handler
    // strand: the owner has handled it (the frame may be moved from). A frame it leaves goes to
    // the handler strand as usual. Lets an owner spread the frames of connections it already
    // knows over many threads, keeping each connection's order.
    virtual bool TryHandleDirectly(const std::shared_ptr<ClientData>& client, ServerMessage& frame);

private:
    // One live connection as the server sees it.
    struct Link {
        std::shared_ptr<ClientData> record;
        std::optional<std::uint32_t> peer;         // the peer's IPv4 address
        std::atomic<std::size_t> queuedFrames{0};  // frames read and not yet handled
        std::atomic<std::size_t> queuedBytes{0};   // their bytes on the wire
        bool reportedGone = false;                 // handler strand only: disconnection raised
        std::atomic<bool> removed{false};          // DisconnectClient took it: its frames are dropped
    };
    struct Event {
        enum class Kind { Connected, Frame, Disconnected } kind;
        std::shared_ptr<Link> link;
        ServerMessage message;
    };

    void Accept();
    // Accept strand only: takes the connections waiting on the port.
    void AcceptWaiting();
    void RetryAcceptLater(const std::string& failure);
    // Whether a new connection from `peer` is reset at once (the throttle refuses it and none of
    // its connections is open).
    bool Refused(std::uint32_t peer);
    void OnAccepted(FrameConnection::Socket socket, std::optional<std::uint32_t> peer);
    void OnFrame(const std::shared_ptr<Link>& link, ServerMessage& frame);
    void OnEnd(const std::shared_ptr<Link>& link, FrameConnection::EndCause cause, const std::string& text);
    void Enqueue(Event event);
    void ProcessMessageQueue();
    void Remove(const std::shared_ptr<ClientData>& client, bool abort);

    boost::asio::any_io_executor _io;
    Settings _settings;
    FrameConnection::Strand _acceptStrand;
    FrameConnection::Strand _handlerStrand;
    boost::asio::basic_socket_acceptor<boost::asio::ip::tcp, FrameConnection::Strand> _acceptor;
    boost::asio::steady_timer _acceptRetry;  // accept strand only
    int _localPort = 0;
    std::atomic<bool> _stopped{false};
    PeerThrottle _throttle;

    mutable std::mutex _clientsMutex;
    std::unordered_map<std::int32_t, std::shared_ptr<Link>> _connectedClients;  // guarded by _clientsMutex
    std::unordered_map<std::uint32_t, int> _openPerAddress;  // guarded by _clientsMutex: live connections by IPv4 address

    std::mutex _queueMutex;
    std::deque<Event> _messages;  // guarded by _queueMutex
    bool _drainPosted = false;    // guarded by _queueMutex
    std::deque<Event> _draining;  // handler strand only
};

}  // namespace qel
