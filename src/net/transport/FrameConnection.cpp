/*
 * Runs one socket as two chains on a strand: ReadMore and OnRead call each other to read,
 * WriteMore repeats itself until the send queue is empty. Public calls set their flags on the
 * calling thread and post the rest to the strand, so the socket and the state need no lock. A
 * close passes through BeginClose and FinishClose and waits for the peer, while failures go
 * straight to End. End is the single place where the state becomes Closed, and the first cause to
 * reach it is the one reported.
 */
#include "net/transport/FrameConnection.h"

#include <utility>

#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>

#include <exception>

namespace qel {

std::shared_ptr<FrameConnection> FrameConnection::Create(Socket socket, Settings settings)
{
    // The constructor is private, so make_shared cannot reach it; the shared_ptr is needed because
    // the posted work calls shared_from_this.
    return std::shared_ptr<FrameConnection>(new FrameConnection(std::move(socket), settings));
}

FrameConnection::FrameConnection(Socket socket, Settings settings)
    : _strand(socket.get_executor()),
      _socket(std::move(socket)),
      _settings(settings),
      _reader(settings.maxCommandBytes),
      _readBuffer(settings.readBufferBytes),
      _deadline(_strand)
{
    // The peer may already be gone, in which case the address stays empty and construction goes
    // on.
    boost::system::error_code ec;
    const auto remote = _socket.remote_endpoint(ec);
    if (!ec) _remoteAddress = remote.address().to_string();
    // Turns off the delay TCP applies to small writes, so short frames leave at once.
    _socket.set_option(boost::asio::ip::tcp::no_delay(true), ec);
}

FrameConnection::~FrameConnection() = default;

std::string_view FrameConnection::CauseName(EndCause cause)
{
    switch (cause) {
    case EndCause::PeerClosed: return "PeerClosed";
    case EndCause::Truncated: return "Truncated";
    case EndCause::ReadFailed: return "ReadFailed";
    case EndCause::Malformed: return "Malformed";
    case EndCause::WriteFailed: return "WriteFailed";
    case EndCause::SendOverflow: return "SendOverflow";
    case EndCause::TimedOut: return "TimedOut";
    case EndCause::HandlerFailed: return "HandlerFailed";
    case EndCause::Closed: return "Closed";
    }
    return "Unknown";
}

void FrameConnection::Start(FrameHandler onFrame, EndHandler onEnd)
{
    boost::asio::post(_strand, [self = shared_from_this(), onFrame = std::move(onFrame),
                                onEnd = std::move(onEnd)]() mutable {
        if (self->_started) return;
        self->_started = true;
        // The connection ended before Start was run. The stored cause is reported now, so the end
        // handler still gets its one call.
        if (self->_state == State::Closed) {
            if (onEnd) onEnd(self->_endCause, self->_endText);
            return;
        }
        self->_onFrame = std::move(onFrame);
        self->_onEnd = std::move(onEnd);
        // A connection already in Closing keeps that state. Reading starts all the same, since
        // that is how the peer's end is noticed.
        if (self->_state == State::Created) self->_state = State::Open;
        self->ReadMore();
    });
}

FrameConnection::SendResult FrameConnection::Send(std::string_view command, std::span<const std::uint8_t> payload)
{
    // Refused before the queue is touched, so the connection stays usable.
    if (payload.size() > ServerMessage::MaxPayloadBytes) return SendResult::TooLarge;
    const std::size_t size = ServerMessage::FrameSize(command, payload.size());
    bool overflow = false;
    bool startWriter = false;
    {
        std::lock_guard lock(_sendMutex);
        if (_sendClosed) return SendResult::NotOpen;
        // The batch being written counts too. With a limit of 1,048,576 bytes, 600,000 queued,
        // 400,000 in flight and a frame of 50,000 give 1,050,000, which is an overflow; reaching
        // the limit exactly is still accepted.
        if (_queued.size() + _inFlight + size > _settings.maxSendQueueBytes ||
            _queuedFrames + _inFlightFrames + 1 > _settings.maxSendQueueFrames) {
            // Set under the lock, so another thread's next Send gets NotOpen even before the
            // posted End has run.
            _sendClosed = true;
            _queued.clear();
            overflow = true;
        } else {
            ServerMessage::WriteToStream(_queued, command, payload);
            ++_queuedFrames;
            // Only the send that finds no writer starts one. Two writers at once could mix the
            // bytes of their frames.
            if (!_writerActive) {
                _writerActive = true;
                startWriter = true;
            }
        }
    }
    if (overflow) {
        _open.store(false, std::memory_order_release);
        boost::asio::post(_strand, [self = shared_from_this()] {
            self->End(EndCause::SendOverflow, "send queue above " + std::to_string(self->_settings.maxSendQueueBytes) +
                                                  " bytes or " + std::to_string(self->_settings.maxSendQueueFrames) +
                                                  " frames");
        });
        return SendResult::Overflow;
    }
    if (startWriter) boost::asio::post(_strand, [self = shared_from_this()] { self->WriteMore(); });
    return SendResult::Queued;
}

void FrameConnection::Close()
{
    // Cleared at once, so OnRead hands over no further frame even before BeginClose runs. Sends
    // are still accepted until BeginClose sets _sendClosed.
    _open.store(false, std::memory_order_release);
    boost::asio::post(_strand, [self = shared_from_this()] { self->BeginClose(); });
}

void FrameConnection::Abort()
{
    _open.store(false, std::memory_order_release);
    {
        std::lock_guard lock(_sendMutex);
        _sendClosed = true;
    }
    boost::asio::post(_strand, [self = shared_from_this()] {
        if (self->_state == State::Closed) return;
        // A zero linger turns the close into a reset: the kernel drops both queues at once.
        boost::system::error_code ignored;
        self->_socket.set_option(boost::asio::socket_base::linger(true, 0), ignored);
        self->End(EndCause::Closed, {});
    });
}

void FrameConnection::SetDeadline(std::chrono::steady_clock::duration timeout)
{
    boost::asio::post(_strand, [self = shared_from_this(), timeout] {
        // In Closing the same timer measures the linger time, so a deadline set late must not
        // replace it.
        if (self->_state == State::Created || self->_state == State::Open) self->ArmTimer(timeout, EndCause::TimedOut);
    });
}

void FrameConnection::CancelDeadline()
{
    boost::asio::post(_strand, [self = shared_from_this()] {
        if (self->_state == State::Created || self->_state == State::Open) {
            // Cancelling cannot call back a handler that is already queued with success; the
            // changed number makes that handler return.
            ++self->_timerGeneration;
            self->_deadline.cancel();
        }
    });
}

void FrameConnection::ArmTimer(std::chrono::steady_clock::duration timeout, EndCause cause)
{
    // Each arming gets its own number. If timer 5 has expired but its handler runs after timer 6
    // was armed, 5 no longer matches and the handler does nothing.
    const std::uint64_t generation = ++_timerGeneration;
    _deadline.expires_after(timeout);
    _deadline.async_wait([self = shared_from_this(), generation, cause](const boost::system::error_code& ec) {
        if (ec || generation != self->_timerGeneration || self->_state == State::Closed) return;
        if (cause == EndCause::Closed) {
            self->End(EndCause::Closed, {});
        } else {
            self->End(cause, "no frame that counts arrived in time");
        }
    });
}

void FrameConnection::ReadMore()
{
    _socket.async_read_some(boost::asio::buffer(_readBuffer),
                            [self = shared_from_this()](const boost::system::error_code& ec, std::size_t bytes) {
                                self->OnRead(ec, bytes);
                            });
}

void FrameConnection::OnRead(const boost::system::error_code& ec, std::size_t bytes)
{
    if (_state == State::Closed) return;
    if (ec) {
        // While closing, a read error of whatever kind, including the peer's end, is the finish
        // being waited for and not a failure.
        if (_state == State::Closing) {
            End(EndCause::Closed, {});
        } else if (ec == boost::asio::error::eof) {
            End(_reader.InsideFrame() ? EndCause::Truncated : EndCause::PeerClosed,
                _reader.InsideFrame() ? "stream ended inside a frame" : "");
        } else {
            End(EndCause::ReadFailed, ec.message());
        }
        return;
    }
    if (_state == State::Closing) {  // draining the peer's side until it ends; nothing is handed over
        ReadMore();
        return;
    }
    std::span<const std::uint8_t> input(_readBuffer.data(), bytes);
    // Tested again before each frame: if a buffer holds three frames and the handler of the first
    // calls Close, the other two are not handed over.
    while (_open.load(std::memory_order_acquire)) {
        const FrameReader::Result result = _reader.Read(input, _frame);
        if (result == FrameReader::Result::NeedMore) break;
        if (result == FrameReader::Result::Malformed) {
            End(EndCause::Malformed, _reader.Error());
            return;
        }
        try {
            if (_onFrame) _onFrame(_frame);
        } catch (const std::exception& e) {
            End(EndCause::HandlerFailed, e.what());
            return;
        } catch (...) {
            End(EndCause::HandlerFailed, "unknown failure");
            return;
        }
        if (_state == State::Closed) return;
    }
    // Also reached when Close was called during the loop; the read must continue so that the
    // peer's end is seen.
    ReadMore();
}

void FrameConnection::WriteMore()
{
    if (_state == State::Closed) return;
    {
        std::lock_guard lock(_sendMutex);
        // Finding the queue empty and clearing _writerActive happen under one lock. Otherwise a
        // Send in between would append its frame, believe a writer was active, and the frame would
        // stay unsent.
        if (_queued.empty()) {
            _writerActive = false;
            _inFlight = 0;
            _inFlightFrames = 0;
            _writing.clear();
        } else {
            // Takes everything queued so far as one batch. The buffer must stay unchanged until
            // the write completes, so new frames go into _queued meanwhile.
            _writing.swap(_queued);
            _queued.clear();
            _inFlight = _writing.size();
            _inFlightFrames = std::exchange(_queuedFrames, 0);
        }
    }
    if (_writing.empty()) {
        if (_state == State::Closing) FinishClose();
        return;
    }
    // Completes after the whole batch is written or on an error, so the next batch cannot overtake
    // this one.
    boost::asio::async_write(_socket, boost::asio::buffer(_writing),
                             [self = shared_from_this()](const boost::system::error_code& ec, std::size_t) {
                                 if (self->_state == State::Closed) return;
                                 if (ec) {
                                     self->End(EndCause::WriteFailed, ec.message());
                                 } else {
                                     self->WriteMore();
                                 }
                             });
}

void FrameConnection::BeginClose()
{
    if (_state == State::Closed || _state == State::Closing) return;
    _state = State::Closing;
    bool writerActive = false;
    {
        std::lock_guard lock(_sendMutex);
        _sendClosed = true;
        // Read under the lock that stops further sends, so no new writer can appear afterwards. An
        // active writer calls FinishClose when it runs dry; without one it is called below.
        writerActive = _writerActive;
    }
    // The queued frames still go out; the writer finishes the close when the queue is empty.
    ArmTimer(_settings.closeLinger, EndCause::Closed);
    if (!writerActive) FinishClose();
}

void FrameConnection::FinishClose()
{
    // Our side ends after the last frame; the socket closes once the peer has ended too (its
    // unread bytes would otherwise turn the close into a reset that can discard our last
    // frames), or when the linger time runs out.
    boost::system::error_code ec;
    _socket.shutdown(Socket::shutdown_send, ec);
    if (ec) {
        End(EndCause::Closed, {});
        return;
    }
    // No read is pending before Start, so the peer's end would go unnoticed and the close would
    // wait out the whole linger time.
    if (!_started) {
        End(EndCause::Closed, {});
        return;
    }
}

void FrameConnection::End(EndCause cause, const std::string& text)
{
    if (_state == State::Closed) return;
    _state = State::Closed;
    _open.store(false, std::memory_order_release);
    {
        std::lock_guard lock(_sendMutex);
        _sendClosed = true;
        _queued.clear();
        _queued.shrink_to_fit();
    }
    ++_timerGeneration;
    _deadline.cancel();
    boost::system::error_code ec;
    _socket.shutdown(Socket::shutdown_both, ec);
    // Pending reads and writes complete with an error after this; their handlers find the state
    // Closed and return.
    _socket.close(ec);
    _endCause = cause;
    _endText = text;
    _onFrame = nullptr;
    // Moved to a local first, so the handler and what it captures are released on return, which
    // breaks reference cycles through the owner.
    EndHandler onEnd = std::move(_onEnd);
    _onEnd = nullptr;
    if (onEnd) onEnd(cause, text);
}

}  // namespace qel
