#pragma once

// Threads: the socket work of a transport runs on strands of its I/O executor; OnConnected,
// OnMessageReceived, OnDisconnected and the log lines are raised there, one at a time.
// ConnectToTcpServer, SendMessage, CloseConnection, Running may be called from any thread.
// The callbacks and the address are set by the owner before the first connection attempt. A
// callback that throws ends the connection as broken (OnConnected, OnMessageReceived) or is
// logged (OnDisconnected); it never unwinds into the I/O thread.
// Lock order: _mutex, then the connection's send queue lock; no callback runs under _mutex.

#include "net/codec/ServerMessage.h"
#include "net/transport/FrameConnection.h"

#include <boost/asio/any_io_executor.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

namespace qel {

// The client transport of the battle protocol: opens one TCP connection at a time, hands every
// frame it reads to its owner, writes frames on request, and reports the end of each
// connection attempt exactly once with a reason. After an attempt has ended the same transport
// can connect again (the battle connection's reconnect loop relies on this).
//
// Ownership: made by Create and held by shared_ptr; a running attempt keeps it alive.
class TcpClientMy : public std::enable_shared_from_this<TcpClientMy> {
public:
    enum class DisconnectReason : std::int32_t { Error = 0, Closed = 1 };
    enum class State { Idle, Connecting, Connected, Closing };

    static constexpr int DefaultPort = 8052;

    std::function<void(TcpClientMy&)> OnConnected = [](TcpClientMy&) {};
    std::function<void(TcpClientMy&, DisconnectReason)> OnDisconnected = [](TcpClientMy&, DisconnectReason) {};
    std::function<void(const std::string&)> OnLog = [](const std::string&) {};
    std::function<void(ServerMessage&)> OnMessageReceived = [](ServerMessage&) {};

    std::string IPAddress = "localhost";
    int Port = DefaultPort;

    static std::shared_ptr<TcpClientMy> Create(boost::asio::any_io_executor io,
                                               FrameConnection::Settings settings = {});

    const std::string& IP() const { return IPAddress; }
    // True from the start of a connection attempt until the owner closes it or it ends. A
    // connection the owner has closed may still be finishing (State Closing): it no longer runs,
    // but a new attempt cannot start before it has ended.
    bool Running() const;
    State GetState() const;

    // A host alone (port 8052) or a host, a colon and a port; a port that is no number gives 0.
    // The colon taken is the last one, unless it is the first character.
    void SetAddress(std::string_view address);

    // Starts a connection attempt unless one runs; returns at once.
    void ConnectToTcpServer();
    // Queues one frame; false when no connection is open, the payload cannot be framed (above
    // 65,535 bytes) or the send queue overflowed (which ends the connection with Error).
    bool SendMessage(std::string_view cmdName, std::span<const std::uint8_t> cmdData);
    // Ends the current attempt from this side (reason Closed); queued frames still go out.
    void CloseConnection();
    // Ends the current attempt as a failure (reason Error), as a broken stream would.
    void AbortConnection(const std::string& why);

private:
    TcpClientMy(boost::asio::any_io_executor io, FrameConnection::Settings settings);

    struct Attempt;
    void Resolve(const std::shared_ptr<Attempt>& attempt);
    void OnSocketOpen(const std::shared_ptr<Attempt>& attempt);
    void EndAttempt(const std::shared_ptr<Attempt>& attempt, bool failed, const std::string& logLine);

    boost::asio::any_io_executor _io;
    FrameConnection::Settings _settings;

    mutable std::mutex _mutex;
    State _state = State::Idle;                     // guarded by _mutex
    bool _aborted = false;                          // guarded by _mutex: AbortConnection was called
    std::shared_ptr<Attempt> _attempt;              // guarded by _mutex
    std::shared_ptr<FrameConnection> _connection;   // guarded by _mutex; set while Connected, until closed
};

}  // namespace qel
