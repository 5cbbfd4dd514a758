#pragma once

// Threads: the public operations may be called from any thread. The transport's callbacks run
// on its strand (an I/O thread); with main-thread hand-off on, server messages, request
// failures after a disconnection and the reconnect failure run on the main thread instead. The
// reconnect loop's steps run where the clock service fires its calls.
// Locks: _deliveryMutex (recursive; held around each delivery to the mirror and by Dispose),
// then _mutex (request numbering, pending requests, transport, token, loop flag). No request
// callback runs under _mutex; the mirror is called under _deliveryMutex only.

#include "foundation/core/Event.h"
#include "net/transport/TcpClientMy.h"
#include "rules/protocol/IBattleServerInterface.h"

#include <boost/asio/any_io_executor.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace qel {

class ClockService;
class IClientInterface;

// A client's handle on the battle server that decides its online match. Moves go out as
// numbered requests; the server's answer is matched back to the waiting request by its number,
// and every server message becomes a call on the client's mirror. Sends "joingame" on every
// (re)connection, reconnects by itself when the connection breaks (attempts 2 s apart, at most
// 100 per outage, none while the application is paused), and fails every waiting request when
// the connection ends.
//
// A message that cannot be read, or that the mirror cannot take, is logged and resynchronises
// the battle: the connection is ended as broken, the waiting requests fail and the reconnect
// loop rejoins, after which the server sends the full state again.
//
// Ownership: made by Create, held by shared_ptr; the transport, the timers and posted work
// reach it through weak handles. The mirror (Setup) is the owner's and must outlive the
// connection or be detached with Dispose first; Dispose waits for a delivery in progress.
class CardsTcpClient final : public IBattleServerInterface, public std::enable_shared_from_this<CardsTcpClient> {
public:
    static constexpr int RECONNECT_COUNT = 100;
    static constexpr std::int64_t ReconnectDelayTicks = 2000 * 10'000;  // 2 s

    // `clock` times the reconnect loop and must outlive the connection; `io` runs the sockets.
    static std::shared_ptr<CardsTcpClient> Create(bool useVantorMainThread, ClockService& clock,
                                                  boost::asio::any_io_executor io,
                                                  FrameConnection::Settings transport = {});
    ~CardsTcpClient() override;

    Event<> OnReconnectFailed;
    Event<> OnConnectedToRemote;

    // Binds the mirror (not owned); every owner does it before Connect.
    void Setup(IClientInterface* client);
    // An empty address means "localhost"; the token is the match token sent in "joingame".
    void Connect(std::string myId, const std::string& serverAddress, std::string token);

    void ClientReady(const DeckCardList& deck, std::shared_ptr<IServerCallResult> result) override;
    void PlayCard(const Card& card, const GameEntity* target, std::shared_ptr<IServerCallResult> result) override;
    void EndTurn(int turnNumber, std::shared_ptr<IServerCallResult> result) override;
    void Mulligan(const Hero& hero, const Card* card, std::shared_ptr<IServerCallResult> result) override;
    void Surrender(std::shared_ptr<IServerCallResult> result) override;
    void SendUserMessage(const std::string& message, std::shared_ptr<IServerCallResult> result) override;
    void SendPingRequest(std::shared_ptr<IServerCallResult> result);
    ServerState GetState() override;
    std::string GetBattleId() override;
    void Dispose() override;
    // Ends the current connection (waiting requests fail with DisconnectError) and rejoins
    // through the reconnect loop; a complete game is not reconnected.
    void Reconnect() override;

    // The transport's host; empty without transport.
    std::string IP() const;
    IClientInterface* GameClient() const;
    int ReconnectCount() const { return _reconnectCount.load(); }

private:
    struct ServerRequest {
        std::shared_ptr<IServerCallResult> result;
        std::string name;
        std::int32_t id = 0;
    };
    using Handler = std::function<void(std::span<const std::uint8_t>)>;

    CardsTcpClient(bool useVantorMainThread, ClockService& clock, boost::asio::any_io_executor io,
                   FrameConnection::Settings transport);
    void FillHandlers();

    template <class T>
    void SendRequest(const std::string& cmdName, T data, std::shared_ptr<IServerCallResult> result);
    template <class T, class Process>
    void OnMessage(const std::string& cmdName, std::span<const std::uint8_t> data, Process process);

    void HandleConnected();
    void HandleMessage(ServerMessage& message);
    void HandleDisconnected(TcpClientMy::DisconnectReason reason);
    void TargetCallOnClient(const std::string& name, std::span<const std::uint8_t> data);
    void SetGameCompleted();
    void FailRequestDisconnected();
    void Resynchronise(const std::string& why);
    void OnMainThread(std::function<void()> action);

    void PerformReconnect();
    void ScheduleReconnectStep();
    void ReconnectStep();
    void FinishReconnectLoop(const std::shared_ptr<TcpClientMy>& transport);

    std::shared_ptr<TcpClientMy> Transport() const;

    const bool _useVantorMainThread;
    ClockService& _clock;
    boost::asio::any_io_executor _io;
    FrameConnection::Settings _transportSettings;
    std::map<std::string, Handler, std::less<>> cmd2Handler;  // filled by the constructor, then read only

    mutable std::recursive_mutex _deliveryMutex;
    IClientInterface* _gameClient = nullptr;  // guarded by _deliveryMutex; owned by the owner

    mutable std::mutex _mutex;
    std::shared_ptr<TcpClientMy> _linkToServer;      // guarded by _mutex
    std::int32_t _callId = 0;                        // guarded by _mutex
    std::vector<ServerRequest> _pendingRequests;     // guarded by _mutex; oldest first
    std::string _myId;                               // guarded by _mutex
    std::string _token;                              // guarded by _mutex
    bool _reconnecting = false;                      // guarded by _mutex

    std::atomic<bool> _gameCompleted{false};
    std::atomic<int> _reconnectCount{0};
};

}  // namespace qel
