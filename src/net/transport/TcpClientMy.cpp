/*
 * Takes a client from an address to a running connection and back to idle, one attempt at a time.
 * ConnectToTcpServer creates an Attempt, Resolve looks up the host and connects, and OnSocketOpen
 * passes the socket to a FrameConnection whose handlers feed the client's callbacks. Failures and
 * closes meet in EndAttempt, which returns the client to Idle and reports the reason. The mutex
 * guards the state, the attempt and the connection, and the log and event callbacks are called
 * outside it, so they may call back into the client.
 */
#include "net/transport/TcpClientMy.h"

#include "foundation/core/ExceptionText.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/post.hpp>

#include <charconv>

namespace qel {

// Holds what one connection attempt needs. Resolver and socket share a strand, and the
// FrameConnection made from the socket inherits it, so `ended` needs no lock. Pending callbacks
// hold the attempt by shared_ptr, which keeps it valid after the client has let go of it.
struct TcpClientMy::Attempt {
    explicit Attempt(const boost::asio::any_io_executor& io)
        : strand(boost::asio::make_strand(io)), resolver(strand), socket(strand)
    {
    }
    FrameConnection::Strand strand;
    boost::asio::ip::basic_resolver<boost::asio::ip::tcp, FrameConnection::Strand> resolver;
    FrameConnection::Socket socket;
    std::string host;
    std::string port;
    bool ended = false;  // strand only
};

std::shared_ptr<TcpClientMy> TcpClientMy::Create(boost::asio::any_io_executor io, FrameConnection::Settings settings)
{
    return std::shared_ptr<TcpClientMy>(new TcpClientMy(std::move(io), settings));
}

TcpClientMy::TcpClientMy(boost::asio::any_io_executor io, FrameConnection::Settings settings)
    : _io(std::move(io)), _settings(settings)
{
}

bool TcpClientMy::Running() const
{
    std::lock_guard lock(_mutex);
    // Closing does not count as running, although a new connection can start only once the state
    // is Idle.
    return _state == State::Connecting || _state == State::Connected;
}

TcpClientMy::State TcpClientMy::GetState() const
{
    std::lock_guard lock(_mutex);
    return _state;
}

void TcpClientMy::SetAddress(std::string_view address)
{
    // "host:7000" gives port 7000 and "host" the default port. A colon in first place is not taken
    // as a separator, so ":7000" becomes the host as a whole.
    const auto colon = address.rfind(':');
    if (colon == std::string_view::npos || colon == 0) {
        IPAddress = std::string(address);
        Port = DefaultPort;
        return;
    }
    IPAddress = std::string(address.substr(0, colon));
    const std::string_view digits = address.substr(colon + 1);
    std::int32_t port = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    // The digits must be used up completely: "host:70x" stops at the x and gives port 0, as does
    // "host:" with nothing after the colon.
    Port = (ec == std::errc() && end == digits.data() + digits.size() && !digits.empty()) ? port : 0;
}

void TcpClientMy::ConnectToTcpServer()
{
    std::shared_ptr<Attempt> attempt;
    {
        std::lock_guard lock(_mutex);
        // A call during Closing is ignored as well, so a reconnect has to wait for OnDisconnected.
        if (_state != State::Idle) return;
        _state = State::Connecting;
        _aborted = false;
        attempt = std::make_shared<Attempt>(_io);
        // Host and port are copied, so changing the public fields later does not affect an attempt
        // under way.
        attempt->host = IPAddress;
        attempt->port = std::to_string(Port);
        _attempt = attempt;
    }
    OnLog("Connecting to " + attempt->host + ":" + attempt->port);
    boost::asio::post(attempt->strand, [self = shared_from_this(), attempt] { self->Resolve(attempt); });
}

void TcpClientMy::Resolve(const std::shared_ptr<Attempt>& attempt)
{
    // CloseConnection may have ended the attempt before this posted call got its turn.
    if (attempt->ended) return;
    attempt->resolver.async_resolve(
        attempt->host, attempt->port,
        [self = shared_from_this(), attempt](const boost::system::error_code& ec,
                                             const boost::asio::ip::tcp::resolver::results_type& endpoints) {
            if (attempt->ended) return;
            if (ec) {
                self->EndAttempt(attempt, true,
                                 "ListenForData socket exception: " + std::to_string(ec.value()) + " " + ec.message());
                return;
            }
            // Tries the resolved endpoints in turn until one accepts; an error is reported only
            // when none did.
            boost::asio::async_connect(
                attempt->socket, endpoints,
                [self, attempt](const boost::system::error_code& connectError, const boost::asio::ip::tcp::endpoint&) {
                    if (attempt->ended) return;
                    if (connectError) {
                        self->EndAttempt(attempt, true,
                                         "ListenForData socket exception: " + std::to_string(connectError.value()) +
                                             " " + connectError.message());
                        return;
                    }
                    self->OnSocketOpen(attempt);
                });
        });
}

void TcpClientMy::OnSocketOpen(const std::shared_ptr<Attempt>& attempt)
{
    auto connection = FrameConnection::Create(std::move(attempt->socket), _settings);
    {
        std::lock_guard lock(_mutex);
        if (_attempt != attempt || _state != State::Connecting) {
            // Closed while the socket was opening.
            connection->Close();
            connection.reset();
        } else {
            // State and connection are set before OnConnected is called, so that callback can
            // already send; its frames are queued until the writer runs.
            _state = State::Connected;
            _connection = connection;
        }
    }
    if (!connection) {
        EndAttempt(attempt, false, "Client: disconnected from server by client decision");
        return;
    }
    // A failure thrown by the owner's callback ends the connection as broken; it never unwinds
    // into the I/O thread. No frame is handed over before Start below has run.
    std::string connectedFailure;
    try {
        OnConnected(*this);
    } catch (...) {
        connectedFailure = ExceptionText(std::current_exception());
    }
    // The frame handler holds the client weakly. The end handler holds it strongly so that the end
    // can still be reported, and FrameConnection drops that handler once it has run.
    std::weak_ptr<TcpClientMy> weak = weak_from_this();
    connection->Start(
        [weak](ServerMessage& frame) {
            if (auto self = weak.lock()) self->OnMessageReceived(frame);
        },
        [self = shared_from_this(), attempt](FrameConnection::EndCause cause, const std::string& text) {
            // The connection's end handler runs on its strand, which is the attempt's strand.
            switch (cause) {
            case FrameConnection::EndCause::Closed:
                self->EndAttempt(attempt, false, "Client: disconnected from server by client decision");
                break;
            case FrameConnection::EndCause::ReadFailed:
            case FrameConnection::EndCause::WriteFailed:
                self->EndAttempt(attempt, true, "ListenForData socket exception: " + text);
                break;
            default:
                // A stream cut inside a frame gives "ListenForData exception: Truncated stream
                // ended inside a frame"; without a text the cause name stands alone.
                self->EndAttempt(attempt, true,
                                 "ListenForData exception: " + std::string(FrameConnection::CauseName(cause)) +
                                     (text.empty() ? "" : " " + text));
                break;
            }
        });
    // Done after Start has been called, when the end handler is on its way to the connection and
    // can report the abort.
    if (!connectedFailure.empty()) AbortConnection(connectedFailure);
}

void TcpClientMy::EndAttempt(const std::shared_ptr<Attempt>& attempt, bool failed, const std::string& logLine)
{
    // A close and a network error can both arrive for one attempt; the first to run on the strand
    // reports it and the later one stops here.
    if (attempt->ended) return;
    attempt->ended = true;
    DisconnectReason reason = DisconnectReason::Error;
    bool aborted = false;
    {
        std::lock_guard lock(_mutex);
        if (_attempt == attempt) {
            // Whatever ended the socket: an abort is a failure, the owner's close is a close.
            aborted = _aborted;
            // The abort is looked at first because it ends the connection with cause Closed and
            // `failed` false, which would otherwise be reported as a normal close.
            if (aborted) {
                reason = DisconnectReason::Error;
            } else if (_state == State::Closing) {
                reason = DisconnectReason::Closed;
            } else {
                reason = failed ? DisconnectReason::Error : DisconnectReason::Closed;
            }
            // Idle is set before OnDisconnected is raised, so its handler can call
            // ConnectToTcpServer directly.
            _state = State::Idle;
            _attempt.reset();
            _connection.reset();
        }
    }
    // AbortConnection has already logged its own reason.
    if (!aborted) OnLog(logLine);
    try {
        // An exception from the owner's handler is logged here and does not reach the I/O thread.
        OnDisconnected(*this, reason);
    } catch (...) {
        OnLog("ListenForData exception: " + ExceptionText(std::current_exception()));
    }
}

bool TcpClientMy::SendMessage(std::string_view cmdName, std::span<const std::uint8_t> cmdData)
{
    std::shared_ptr<FrameConnection> connection;
    {
        std::lock_guard lock(_mutex);
        // The copy keeps the connection alive after the lock is released, even if another thread
        // closes the client during the send.
        connection = _connection;
    }
    if (!connection || !connection->IsOpen()) return false;
    switch (connection->Send(cmdName, cmdData)) {
    case FrameConnection::SendResult::Queued:
        return true;
    case FrameConnection::SendResult::TooLarge:
        OnLog("TcpClient.SendMessage exception: payload of " + std::to_string(cmdData.size()) +
              " bytes cannot be framed (" + std::string(cmdName) + ")");
        return false;
    case FrameConnection::SendResult::Overflow:
        OnLog("TcpClient.SendMessage exception: send queue overflow");
        return false;
    // The connection began to end between the IsOpen test and the send; the result is false
    // without a log line, as for no connection.
    case FrameConnection::SendResult::NotOpen:
        break;
    }
    return false;
}

void TcpClientMy::CloseConnection()
{
    std::shared_ptr<Attempt> attempt;
    std::shared_ptr<FrameConnection> connection;
    {
        std::lock_guard lock(_mutex);
        if (_state == State::Idle || _state == State::Closing) return;
        // Set before any work is posted: an OnSocketOpen running at this moment sees it and gives
        // up the new socket, and EndAttempt reports Closed even if an error arrives first.
        _state = State::Closing;
        attempt = _attempt;
        // Let go of the connection: its own pending work keeps it (and, through its end handler,
        // this client) until it ends. Held here it would form a cycle with that handler, which
        // outlives both when the I/O stops before the close has run its course.
        connection = std::move(_connection);
    }
    if (connection) {
        connection->Close();
    } else if (attempt) {
        // No connection exists yet, so resolver and socket are stopped on their own strand. Their
        // callbacks still run afterwards, but find `ended` set and return.
        boost::asio::post(attempt->strand, [self = shared_from_this(), attempt] {
            if (attempt->ended) return;
            boost::system::error_code ec;
            attempt->resolver.cancel();
            attempt->socket.close(ec);
            self->EndAttempt(attempt, false, "Client: disconnected from server by client decision");
        });
    }
}

void TcpClientMy::AbortConnection(const std::string& why)
{
    std::shared_ptr<FrameConnection> connection;
    {
        std::lock_guard lock(_mutex);
        if (_state != State::Connected) return;
        // The state stays Connected until the connection has ended; this flag alone makes
        // EndAttempt report an error. It also wins over a CloseConnection that follows.
        _aborted = true;
        connection = _connection;
    }
    OnLog("ListenForData exception: " + why);
    // Close still writes the frames queued before, so the owner hears of the end only after they
    // are flushed or the linger time has passed.
    if (connection) connection->Close();
}

}  // namespace qel
