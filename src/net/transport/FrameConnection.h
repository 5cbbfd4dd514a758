#pragma once

// Threads: a FrameConnection lives on its socket's strand. Send, Close, SetDeadline and
// CancelDeadline may be called from any thread; everything else (reading, writing, the frame
// and end handlers) runs on the strand. Lock order: the caller's locks, then _sendMutex (held
// only to append to or take from the send queue, never across a socket call or a handler).

#include "net/codec/FrameReader.h"
#include "net/codec/ServerMessage.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

// One TCP stream of battle frames, shared by the client transport and the battle server. It
// reads frames and hands each to its owner in arrival order (the next read starts after the
// handler returns), writes queued frames in order without ever interleaving two of them, and
// ends exactly once, reporting why.
//
// Writes are queued: Send appends the frame to a send queue and returns; the strand writes the
// queue out in batches. The queue is bounded in bytes (frames queued plus those being written);
// a send that would pass the bound closes the connection (cause SendOverflow), so a peer that
// stops reading cannot make the process buffer without limit or stall other connections.
//
// Ownership: held by shared_ptr; pending socket operations keep it alive until it has ended.
// The handlers are dropped once the end has been reported.
class FrameConnection : public std::enable_shared_from_this<FrameConnection> {
public:
    using Strand = boost::asio::strand<boost::asio::any_io_executor>;
    using Socket = boost::asio::basic_stream_socket<boost::asio::ip::tcp, Strand>;

    enum class State { Created, Open, Closing, Closed };

    enum class EndCause {
        PeerClosed,    // the peer ended the stream between frames
        Truncated,     // the peer ended the stream inside a frame
        ReadFailed,    // a socket failure while reading
        Malformed,     // the peer sent bytes that are no frame
        WriteFailed,   // a socket failure while writing
        SendOverflow,  // the send queue passed its bound
        TimedOut,      // the deadline passed
        HandlerFailed, // the frame handler threw
        Closed,        // Close was called
    };

    enum class SendResult { Queued, TooLarge, Overflow, NotOpen };

    struct Settings {
        std::size_t maxSendQueueBytes = 1024 * 1024;
        // Frames waiting to be written, however small: a peer that stops reading is found out
        // by the count of its answers too, not only by their bytes.
        std::size_t maxSendQueueFrames = 1024 * 1024;
        std::size_t maxCommandBytes = ServerMessage::MaxCommandBytes;
        std::size_t readBufferBytes = 64 * 1024;
        // After Close has flushed the queue: how long to wait for the peer to end its side
        // before the socket is closed anyway.
        std::chrono::milliseconds closeLinger{2000};
    };

    // Both run on the strand. `text` describes the failure (empty for a plain close). A frame
    // handler that throws ends the connection (HandlerFailed); the end handler must not throw.
    using FrameHandler = std::function<void(ServerMessage&)>;
    using EndHandler = std::function<void(EndCause cause, const std::string& text)>;

    // `socket` is connected and runs on a strand of its own.
    static std::shared_ptr<FrameConnection> Create(Socket socket, Settings settings);
    ~FrameConnection();
    FrameConnection(const FrameConnection&) = delete;
    FrameConnection& operator=(const FrameConnection&) = delete;

    // Starts reading (once). Until then frames can already be queued for sending.
    void Start(FrameHandler onFrame, EndHandler onEnd);

    SendResult Send(std::string_view command, std::span<const std::uint8_t> payload);
    // Ends the connection from this side, cause Closed (unless it has already ended otherwise).
    // Frames queued before are still written; frames read afterwards are no longer handed over.
    // Idempotent.
    void Close();
    // Ends the connection from this side at once, cause Closed (unless it has already ended
    // otherwise): queued frames are dropped, and what the peer sent that is still unread is
    // discarded with a reset instead of being read out. For a peer dropped for misbehaving,
    // whose flood would otherwise keep the strand reading until the linger time. Idempotent.
    void Abort();
    // Ends the connection with cause TimedOut when `timeout` passes first; replaces an earlier one.
    void SetDeadline(std::chrono::steady_clock::duration timeout);
    void CancelDeadline();

    // The peer's IP address without port ("" once unknown).
    const std::string& RemoteAddress() const { return _remoteAddress; }
    bool IsOpen() const { return _open.load(std::memory_order_acquire); }
    const Strand& GetStrand() const { return _strand; }

    static std::string_view CauseName(EndCause cause);

private:
    FrameConnection(Socket socket, Settings settings);

    void ReadMore();
    void OnRead(const boost::system::error_code& ec, std::size_t bytes);
    void WriteMore();
    void BeginClose();
    void FinishClose();
    void ArmTimer(std::chrono::steady_clock::duration timeout, EndCause cause);
    void End(EndCause cause, const std::string& text);

    Strand _strand;
    Socket _socket;
    Settings _settings;
    std::string _remoteAddress;
    FrameReader _reader;
    std::vector<std::uint8_t> _readBuffer;
    boost::asio::steady_timer _deadline;
    std::atomic<bool> _open{true};  // false once ending has begun; read on any thread

    // Strand only:
    State _state = State::Created;
    FrameHandler _onFrame;
    EndHandler _onEnd;
    bool _started = false;
    EndCause _endCause = EndCause::Closed;  // reported by a Start that comes after the end
    std::string _endText;
    std::uint64_t _timerGeneration = 0;
    std::vector<std::uint8_t> _writing;  // the batch being written
    ServerMessage _frame;                // reused for every frame read

    std::mutex _sendMutex;
    std::vector<std::uint8_t> _queued;  // guarded by _sendMutex: frames waiting for the writer
    std::size_t _inFlight = 0;          // guarded by _sendMutex: bytes of the batch being written
    std::size_t _queuedFrames = 0;      // guarded by _sendMutex: frames in _queued
    std::size_t _inFlightFrames = 0;    // guarded by _sendMutex: frames of the batch being written
    bool _writerActive = false;         // guarded by _sendMutex: a write is posted or running
    bool _sendClosed = false;           // guarded by _sendMutex: no further frames are taken
};

}  // namespace qel
