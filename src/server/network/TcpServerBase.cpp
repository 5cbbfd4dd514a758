/*
 * Accepts TCP connections, keeps a table of the live ones and feeds what happens on them through
 * one queue to the owner's callbacks. Connection strands run OnFrame and OnEnd; a single drain,
 * ProcessMessageQueue on the handler strand, raises the queued events in order. A peer's close, a
 * failed send, a flood and Stop all end in Remove, where the table lookup lets one caller win. The
 * link's counters of queued frames and bytes tie the two sides together: OnFrame raises them and
 * the drain lowers them.
 */
#include "server/network/TcpServerBase.h"

#include "server/network/ListeningSocket.h"

#include "foundation/core/ExceptionText.h"

#include <boost/asio/post.hpp>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <vector>

namespace qel {

// Static, so servers in one process draw from the same sequence. OnAccepted increments before use,
// which makes 1 the first ID it hands out.
std::atomic<std::int32_t> ClientData::MAX_ID{0};

// The strands are made from _io, the acceptor and its timer from _acceptStrand, and the throttle
// from _settings, so the initialisation depends on the order in which the header declares these
// members.
TcpServerBase::TcpServerBase(boost::asio::any_io_executor io, Settings settings)
    : _io(std::move(io)),
      _settings(std::move(settings)),
      _acceptStrand(boost::asio::make_strand(_io)),
      _handlerStrand(boost::asio::make_strand(_io)),
      _acceptor(_acceptStrand),
      _acceptRetry(_acceptStrand),
      _throttle(_settings.DropThrottle)
{
}

TcpServerBase::~TcpServerBase() = default;

void TcpServerBase::Log(const std::string&, int) {}

bool TcpServerBase::IsLogged(int) const
{
    return true;
}

bool TcpServerBase::StartServer()
{
    // Uses the acceptor outside its strand, which relies on the first Accept being posted only
    // after this setup.
    if (const auto failure = OpenListeningSocket(_acceptor, _settings.Address, _settings.Port, _localPort)) {
        Log("SocketException " + *failure, ERROR);
        RaiseFailedListen(*failure);
        return false;
    }
    // The accept loop takes connections itself (accept4) once the port is readable.
    boost::system::error_code ec;
    // AcceptWaiting calls accept4 until it reports EAGAIN; on a blocking listener the call after
    // the last waiting connection would hold up the strand. The SOCK_NONBLOCK flag there applies
    // to the accepted socket, not to this one.
    _acceptor.non_blocking(true, ec);
    if (ec) {
        Log("SocketException " + ec.message(), ERROR);
        RaiseFailedListen(ec.message());
        return false;
    }
    // shared_from_this requires that a shared_ptr already owns the server; the captured pointer
    // keeps it alive until the handler has run.
    boost::asio::post(_acceptStrand, [self = shared_from_this()] { self->Accept(); });
    Log("Server is listening", TRACE);
    return true;
}

void TcpServerBase::Stop()
{
    // The flag is set before the table is copied below, and OnAccepted tests it after adding its
    // entry. A connection accepted meanwhile is therefore either in the copy or closes itself.
    if (_stopped.exchange(true)) return;
    boost::asio::post(_acceptStrand, [self = shared_from_this()] {
        boost::system::error_code ignored;
        self->_acceptor.close(ignored);
        self->_acceptRetry.cancel();
    });
    // Copied out first because DisconnectClient locks the same non-recursive mutex and erases from
    // the map being walked.
    std::vector<std::shared_ptr<ClientData>> clients;
    {
        std::lock_guard lock(_clientsMutex);
        for (const auto& [id, link] : _connectedClients) clients.push_back(link->record);
    }
    for (const auto& client : clients) DisconnectClient(client);
}

// Leaves _stopped unset, so only the accept loop ends: its pending wait is aborted or finds the
// acceptor closed.
void TcpServerBase::StopAccepting()
{
    boost::asio::post(_acceptStrand, [self = shared_from_this()] {
        boost::system::error_code ignored;
        self->_acceptor.close(ignored);
        self->_acceptRetry.cancel();
    });
}

// Arms one wait for readiness. AcceptWaiting or the retry timer calls it again, so the loop is a
// chain of handlers with one wait or timer pending.
void TcpServerBase::Accept()
{
    if (_stopped.load()) return;
    _acceptor.async_wait(boost::asio::socket_base::wait_read, [self = shared_from_this()](
                                                                  const boost::system::error_code& ec) {
        // The is_open test covers a retry timer that had already fired when the port was closed:
        // Accept then waits on a closed acceptor and gets an error other than operation_aborted,
        // which would otherwise start another retry.
        if (self->_stopped.load() || ec == boost::asio::error::operation_aborted || !self->_acceptor.is_open()) return;
        if (ec) {
            self->RetryAcceptLater(ec.message());
            return;
        }
        self->AcceptWaiting();
    });
}

void TcpServerBase::RetryAcceptLater(const std::string& failure)
{
    // Out of descriptors or memory: wait a little so a persistent failure does not spin, then go
    // on accepting.
    Log("Server: accept failed: " + failure, ERROR);
    _acceptRetry.expires_after(std::chrono::milliseconds(100));
    _acceptRetry.async_wait([self = shared_from_this()](const boost::system::error_code& waitError) {
        if (!waitError) self->Accept();
    });
}

void TcpServerBase::AcceptWaiting()
{
    // A bounded batch per wake, so that this thread's other work goes on under a storm of
    // connections; the rest waits for the next wake.
    for (int taken = 0; taken < 64; ++taken) {
        sockaddr_in address{};
        socklen_t length = sizeof address;
        const int fd = ::accept4(_acceptor.native_handle(), reinterpret_cast<sockaddr*>(&address), &length,
                                 SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                break;
            if (errno == EINTR || errno == ECONNABORTED || errno == EPROTO)
                continue;  // a connection reset before it was taken
            RetryAcceptLater(std::strerror(errno));
            return;
        }
        std::optional<std::uint32_t> peer;
        if (length >= sizeof address && address.sin_family == AF_INET)
            peer = ntohl(address.sin_addr.s_addr);
        if (peer && Refused(*peer)) {
            // A reset, not a close: nothing it sent is read, and no time-wait state is kept for it.
            const linger reset{1, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
            ::close(fd);
            continue;
        }
        FrameConnection::Socket socket(boost::asio::make_strand(_io));
        boost::system::error_code ec;
        socket.assign(boost::asio::ip::tcp::v4(), fd, ec);
        // A failed assign leaves the descriptor with this function, which has to close it; after a
        // successful one the socket owns it.
        if (ec) {
            ::close(fd);
            continue;
        }
        OnAccepted(std::move(socket), peer);
    }
    Accept();
}

bool TcpServerBase::Refused(std::uint32_t peer)
{
    // Asked first, so an address that is not refused never takes _clientsMutex here. The
    // throttle's own lock is released again before that one is taken.
    if (!_throttle.Refuses(peer, std::chrono::steady_clock::now()))
        return false;
    // An address with a connection in good standing is a shared one (a forwarder, a carrier's
    // gateway) whose honest peers would be refused with the hostile one: it is let in.
    std::lock_guard lock(_clientsMutex);
    return !_openPerAddress.contains(peer);
}

void TcpServerBase::OnAccepted(FrameConnection::Socket socket, std::optional<std::uint32_t> peer)
{
    if (_settings.SocketSendBufferBytes > 0) {
        boost::system::error_code ignored;
        socket.set_option(boost::asio::socket_base::send_buffer_size(_settings.SocketSendBufferBytes), ignored);
    }
    FrameConnection::Settings connectionSettings;
    connectionSettings.maxSendQueueBytes = _settings.MaxSendQueueBytes;
    connectionSettings.maxSendQueueFrames = _settings.MaxSendQueueFrames;
    auto connection = FrameConnection::Create(std::move(socket), connectionSettings);
    auto link = std::make_shared<Link>();
    link->peer = peer;
    link->record = MakeClientData();
    link->record->Client = connection;
    {
        std::lock_guard lock(_clientsMutex);
        // The ID has to be final before the record enters the table, because Remove looks the link
        // up by it.
        link->record->ID = ++ClientData::MAX_ID;
        _connectedClients.emplace(link->record->ID, link);
        if (peer)
            ++_openPerAddress[*peer];
    }
    // Catches a connection entered after Stop had copied the table.
    if (_stopped.load()) {
        DisconnectClient(link->record);
        return;
    }
    // Armed before anyone learns of the connection: a MarkJoined that follows the connected
    // callback is posted after it and cancels it.
    if (_settings.UnjoinedTimeout.count() > 0) connection->SetDeadline(_settings.UnjoinedTimeout);
    // Queued before Start, so no frame of this connection can enter the queue ahead of its
    // Connected event.
    Enqueue(Event{Event::Kind::Connected, link, {}});
    if (IsLogged(TRACE)) Log("Server: " + connection->RemoteAddress() + " has Connected", TRACE);
    // The server's table leads to the connection that is given these callbacks, so a strong
    // pointer to the server in them could keep it alive through a cycle. Once the server is gone,
    // frames and ends are ignored.
    std::weak_ptr<TcpServerBase> weak = weak_from_this();
    connection->Start(
        [weak, link](ServerMessage& frame) {
            if (auto self = weak.lock()) self->OnFrame(link, frame);
        },
        [weak, link](FrameConnection::EndCause cause, const std::string& text) {
            if (auto self = weak.lock()) self->OnEnd(link, cause, text);
        });
}

bool TcpServerBase::TryHandleDirectly(const std::shared_ptr<ClientData>&, ServerMessage&)
{
    return false;
}

void TcpServerBase::OnFrame(const std::shared_ptr<Link>& link, ServerMessage& frame)
{
    // The rest of what a dropped peer had sent is read out of the socket's buffer: no work.
    if (link->removed.load())
        return;
    // queuedFrames is lowered before each frame is handed over, so 0 means every earlier frame
    // of this connection has at least begun its handling (the owner's own order check decides).
    if (link->queuedFrames.load() == 0) {
        try {
            if (TryHandleDirectly(link->record, frame))
                return;
        } catch (const std::exception& e) {
            Log("Exception in ProcessMessageQueue: " + ExceptionText(e), ERROR);
            // A throw counts as handled: the owner may already have moved from the frame, so it is
            // not queued as well.
            return;
        }
    }
    // Measured before the frame is moved into its event. The drain computes the same size from the
    // event's message, so what is added here is what it subtracts.
    const std::size_t bytes = ServerMessage::FrameSize(frame.Command, frame.Payload().size());
    // fetch_add returns the old value, so the count includes this frame: with the default limit of
    // 64 before the join, the 64th waiting frame passes and the 65th drops the connection. The
    // counters are not rolled back then, since the link takes no more frames.
    const std::size_t frames = link->queuedFrames.fetch_add(1) + 1;
    const std::size_t frameLimit =
        link->record->Joined.load() ? _settings.MaxQueuedFramesPerClient : _settings.MaxQueuedFramesBeforeJoin;
    if (frames > frameLimit ||
        link->queuedBytes.fetch_add(bytes) + bytes > _settings.MaxQueuedBytesPerClient) {
        Log("Server: " + std::to_string(link->record->ID) + " sends faster than its frames are handled; dropped",
            ERROR);
        DropClient(link->record);
        return;
    }
    if (IsLogged(TRACE))
        Log("Server message received from " + std::to_string(link->record->ID) + ": " +
                ServerMessage::Printable(frame.Command),
            TRACE);
    Enqueue(Event{Event::Kind::Frame, link, std::move(frame)});
}

// The cause decides only what is logged. DisconnectClient does nothing when the connection has
// already been removed, for example when this end follows the server's own Close or Abort.
void TcpServerBase::OnEnd(const std::shared_ptr<Link>& link, FrameConnection::EndCause cause, const std::string& text)
{
    switch (cause) {
    case FrameConnection::EndCause::Closed:
    case FrameConnection::EndCause::PeerClosed:
        break;
    case FrameConnection::EndCause::TimedOut:
        Log("Server: " + std::to_string(link->record->ID) + " did not join in time; closed", TRACE);
        break;
    default:
        Log("Server: connection " + std::to_string(link->record->ID) + " ended: " +
                std::string(FrameConnection::CauseName(cause)) + (text.empty() ? "" : " " + text),
            ERROR);
        break;
    }
    DisconnectClient(link->record);
}

bool TcpServerBase::DispatchMessageTo(const std::shared_ptr<ClientData>& client, const ServerMessage& message)
{
    return DispatchMessageTo(client, message.Command, message.Payload());
}

bool TcpServerBase::DispatchMessageTo(const std::shared_ptr<ClientData>& client, std::string_view command,
                                      std::span<const std::uint8_t> payload)
{
    if (!client) return false;
    if (IsLogged(INFO)) Log("DispatchMessageTo " + std::to_string(client->ID) + ": " + std::string(command), INFO);
    // A record without a connection counts as NotOpen and is removed like a lost one. TooLarge
    // returns inside the switch, so one payload that cannot be framed does not cost the
    // connection.
    const FrameConnection::SendResult result =
        client->Client ? client->Client->Send(command, payload) : FrameConnection::SendResult::NotOpen;
    switch (result) {
    case FrameConnection::SendResult::Queued:
        return true;
    case FrameConnection::SendResult::TooLarge:
        Log("Socket exception: payload of " + std::to_string(payload.size()) + " bytes cannot be framed (" +
                std::string(command) + ")",
            ERROR);
        return false;
    case FrameConnection::SendResult::Overflow:
        Log("Socket exception: send queue of " + std::to_string(client->ID) + " overflowed", ERROR);
        break;
    case FrameConnection::SendResult::NotOpen:
        break;
    }
    Log("Lost connection with " + std::to_string(client->ID), TRACE);
    // A peer whose answers piled up unread: nothing more of it is worth reading.
    if (result == FrameConnection::SendResult::Overflow)
        DropClient(client);
    else
        DisconnectClient(client);
    return false;
}

void TcpServerBase::DisconnectClient(const std::shared_ptr<ClientData>& client)
{
    Remove(client, false);
}

void TcpServerBase::DropClient(const std::shared_ptr<ClientData>& client)
{
    Remove(client, true);
}

void TcpServerBase::Remove(const std::shared_ptr<ClientData>& client, bool abort)
{
    if (!client) return;
    std::shared_ptr<Link> link;
    {
        std::lock_guard lock(_clientsMutex);
        const auto it = _connectedClients.find(client->ID);
        // The record is compared as well as the ID, so a record other than the one stored under
        // that number cannot remove someone else's connection.
        if (it == _connectedClients.end() || it->second->record != client) return;
        link = std::move(it->second);
        _connectedClients.erase(it);
        if (link->peer) {
            const auto open = _openPerAddress.find(*link->peer);
            // The key goes when the count reaches zero because Refused asks only whether the
            // address is present: an entry left at 0 would pass for an open connection and exempt
            // the address from refusal.
            if (open != _openPerAddress.end() && --open->second == 0)
                _openPerAddress.erase(open);
        }
    }
    // Stops OnFrame from taking further frames. Dropped, set only for an abort, also voids those
    // already queued; after a plain disconnect the frames ahead of the Disconnected event are
    // still raised.
    link->removed = true;
    if (abort) {
        client->Dropped = true;
        if (link->peer) {
            // With the default throttle, the first two drops within its memory period return zero
            // and log nothing; the third logs 1000 ms.
            const auto refusal = _throttle.NoteDropped(*link->peer, std::chrono::steady_clock::now());
            if (refusal > std::chrono::steady_clock::duration::zero())
                Log("Server: " + boost::asio::ip::address_v4(*link->peer).to_string() +
                        " is dropped again and again; its connections are refused for " +
                        std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(refusal).count()) + " ms",
                    ERROR);
        }
    }
    if (client->Client) {
        if (abort)
            client->Client->Abort();
        else
            client->Client->Close();
    }
    Enqueue(Event{Event::Kind::Disconnected, link, {}});
}

// Joined moves the connection to the larger frame limit in OnFrame, by default from 64 to 1024,
// and the deadline armed in OnAccepted is cancelled.
void TcpServerBase::MarkJoined(const std::shared_ptr<ClientData>& client)
{
    if (!client) return;
    client->Joined = true;
    if (client->Client) client->Client->CancelDeadline();
}

std::size_t TcpServerBase::ConnectedCount() const
{
    std::lock_guard lock(_clientsMutex);
    return _connectedClients.size();
}

// _drainPosted is true from the post until a drain finds the queue empty, so three events arriving
// before the drain runs cause one post. The push and the drain's empty test share _queueMutex: an
// event is either seen by the running drain or posts a new one.
void TcpServerBase::Enqueue(Event event)
{
    bool post = false;
    {
        std::lock_guard lock(_queueMutex);
        _messages.push_back(std::move(event));
        if (!_drainPosted) {
            _drainPosted = true;
            post = true;
        }
    }
    if (post) boost::asio::post(_handlerStrand, [self = shared_from_this()] { self->ProcessMessageQueue(); });
}

void TcpServerBase::ProcessMessageQueue()
{
    for (;;) {
        {
            // The queue is taken whole; readers append to a fresh one meanwhile, so no reader
            // ever waits for a handler.
            std::lock_guard lock(_queueMutex);
            if (_messages.empty()) {
                _drainPosted = false;
                return;
            }
            // The loop below has emptied _draining by now, so the swap gives readers an empty
            // deque; events left in it would end up ahead of newer ones in the wrong queue.
            _draining.swap(_messages);
        }
        while (!_draining.empty()) {
            // Taken off the queue before its callback, so an event whose callback throws is not
            // raised again.
            Event event = std::move(_draining.front());
            _draining.pop_front();
            // Failures are caught per event, so one costs only that event. An exception leaving
            // this method would leave _drainPosted true with no drain running, and Enqueue would
            // never post another.
            try {
                switch (event.kind) {
                case Event::Kind::Connected:
                    RaiseConnected(event.link->record);
                    break;
                case Event::Kind::Frame:
                    // Both counters are lowered before the callback, so a throw cannot leave them
                    // raised, and for discarded frames too.
                    event.link->queuedFrames.fetch_sub(1);
                    event.link->queuedBytes.fetch_sub(
                        ServerMessage::FrameSize(event.message.Command, event.message.Payload().size()));
                    // A reader may queue a frame just after another thread removed its connection;
                    // the backlog of a connection dropped for flooding is discarded unhandled.
                    if (!event.link->reportedGone && !event.link->record->Dropped.load())
                        RaiseMessage(event.link->record, event.message.Command, event.message.Payload());
                    break;
                case Event::Kind::Disconnected:
                    // Set before the callback, so later frames stay out even if RaiseDisconnected
                    // throws.
                    event.link->reportedGone = true;
                    RaiseDisconnected(event.link->record);
                    break;
                }
            } catch (const std::exception& e) {
                Log("Exception in ProcessMessageQueue: " + ExceptionText(e), ERROR);
            } catch (...) {
                Log("Exception in ProcessMessageQueue: unknown failure", ERROR);
            }
        }
    }
}

}  // namespace qel
