#pragma once

// One WebSocket connection (ws or wss) of the matchmaking channel, message oriented.
//
// Threads: every operation runs on the io_context given at creation, which its owner runs on
// the main thread (WebSocketServer polls it once per frame); so the events are raised there
// too and nothing is locked. Create starts connecting at once; Destroy stops everything and
// clears the events, after which no handler of the owner is called again.
//
// TLS (wss): the server's certificate is verified against the system's store (plus an extra
// CA file when the settings name one) and must match the address's host name. There is no way
// to turn verification off.
//
// The address's query (it carries the session token) never reaches a log line.

#include "foundation/core/Event.h"

#include <boost/asio/io_context.hpp>

#include <cstddef>
#include <deque>
#include <memory>
#include <string>

namespace qel {

class WebSock : public std::enable_shared_from_this<WebSock> {
public:
    static constexpr int ReceiveChunkSize = 1024;
    static constexpr int SendChunkSize = 1024;
    // A pushed message longer than this ends the connection.
    static constexpr std::size_t MaxMessageBytes = 1024 * 1024;

    struct Settings {
        // PEM file of an extra trusted CA (tests); empty: the system's store only.
        std::string extraCaFile;
    };

    // Starts connecting to `uri` ("ws://" or "wss://") on `io`, which must outlive the
    // connection's work (the owner destroys connections before the io_context).
    static std::shared_ptr<WebSock> Create(boost::asio::io_context& io, std::string uri, Settings settings = {});
    ~WebSock();

    bool IsConnected() const;
    // Queued behind earlier messages; dropped silently while the connection is not open.
    void SendMessage(std::string message);
    void Destroy();

    Event<WebSock&> OnConnected;
    // One complete text message.
    Event<const std::string&, WebSock&> OnMessage;
    // The connection could not be opened or has ended; raised once.
    Event<WebSock&> OnDisconnected;

    // The address as logs show it: without its query.
    static std::string WithoutQuery(const std::string& uri);

    class Connection;

private:
    WebSock(boost::asio::io_context& io, std::string uri, Settings settings);
    void Start();

    boost::asio::io_context& _io;
    std::string _uri;
    Settings _settings;
    std::shared_ptr<Connection> _connection;
};

} // namespace qel
