#pragma once

// The matchmaking channel: opens the WebSocket connection with the session token, reopens it
// when it is lost (attempts at least 5 s apart), keeps the one newest request that could not
// be sent yet, and turns each push into an event.
//
// Threads: main thread only. Update() is the per-frame pump: it runs the connection's pending
// work (its io_context is polled there), so every event is raised on the calling thread. No
// locks.
//
// The session token goes into the address's query percent-encoded and never reaches a log.

#include "foundation/core/Event.h"
#include "foundation/core/GameError.h"
#include "net/matchmaking/MatchmakingMessages.h"
#include "net/matchmaking/WebSock.h"

#include <boost/asio/io_context.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace qel {

class IClock;

class WebSocketServer {
public:
    // Local clock ticks between two connection attempts.
    static constexpr std::int64_t ReopenSpacingTicks = 50'000'000;

    struct Settings {
        // The local clock of the reopen spacing; must outlive the channel. Null: the system clock.
        IClock* clock = nullptr;
        WebSock::Settings sock;
    };

    // A push as read: what the message handler acts on.
    struct Push {
        enum class Kind { Status, Maintenance, Ignored, Unexpected, Unreadable };
        Kind kind = Kind::Unreadable;
        std::string status;
        MatchmakingEventData data;
        MaintenanceData maintenance;
    };

    WebSocketServer();
    explicit WebSocketServer(Settings settings);
    ~WebSocketServer();
    WebSocketServer(const WebSocketServer&) = delete;
    WebSocketServer& operator=(const WebSocketServer&) = delete;

    void SetUrl(std::string url) { _url = std::move(url); }
    // Connecting is allowed from now on.
    void Start() { _working = true; }
    // Opens a connection when allowed and due.
    void Init();
    bool IsConnected() const;
    // A different token drops the current connection (without OnError).
    void UpdateToken(std::string token);
    // Sends now when open, else keeps it in place of any request kept before.
    void DoRequest(std::string request);
    void CancelFindMatch();
    // The per-frame pump; true when the connection is open.
    bool Update();

    // The search message: {"method":"find_opponent","deck_id":..,"use_customization":..}.
    static std::string FindMatchRequest(bool useCustomization, const std::optional<std::string>& deckId);
    // Reads one pushed text; never throws.
    static Push DecodePush(const std::string& text);
    // The event data of a status push.
    static MatchmakingEventData GetData(const MatchmakingResponseData& data, const std::string& status);

    Event<const std::string&, const MatchmakingEventData&> StatusUpdated;
    Event<const MaintenanceData&> MaintenanceMessage;
    // The connection was lost or could not be opened.
    Event<const GameError&> OnError;

private:
    void OnConnected();
    void OnMessage(const std::string& text);
    void OnDisconnected();
    void DropConnection();

    Settings _settings;
    IClock* _clock; // not owned
    // Declared before the connection so that it outlives it.
    boost::asio::io_context _io;
    std::shared_ptr<WebSock> _webSock;
    std::string _url;
    std::string _token;
    std::optional<std::string> _pendingRequest;
    std::int64_t _lastInitTime = 0;
    bool _working = false;
};

} // namespace qel
