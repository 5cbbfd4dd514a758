#pragma once

// The process-wide owner of the backend client and of the matchmaking channel: binds the
// client's identity to them, follows the identity's updates (saving it and announcing it on
// the bus), hands each new session token to the channel, and pumps both once per frame.
// Main thread only.
//
// The screens it leads to (the maintenance screen, the error popup, a fresh "game_init") are
// the application flow's: it raises them through the hook events below and knows no UI.

#include "foundation/core/Event.h"
#include "foundation/core/GameError.h"
#include "net/matchmaking/MatchmakingMessages.h"

#include <memory>
#include <string>

namespace qel {

class Authentication;
class IMessagingCenter;
class QelMainServer;
class WebSocketServer;

class MainServerController {
public:
    // `bus` null: the registry's IMessagingCenter at each send.
    MainServerController(std::shared_ptr<QelMainServer> server, std::unique_ptr<WebSocketServer> channel,
                         IMessagingCenter* bus = nullptr);
    ~MainServerController();
    MainServerController(const MainServerController&) = delete;
    MainServerController& operator=(const MainServerController&) = delete;

    // Binds the identity (null unbinds): follows its updates, hands it to the backend client
    // and asks for a fresh "game_init".
    void SetAuth(std::shared_ptr<Authentication> auth);
    // Per frame: the backend client, then the channel.
    void Update();

    QelMainServer& MainServer() const { return *_server; }
    const std::shared_ptr<QelMainServer>& SharedMainServer() const { return _server; }
    WebSocketServer& Channel() const { return *_channel; }

    // Hooks the application flow fills.
    Event<const GameError&> ShowMaintenance; // "ERR::ServerMaintenance" of a backend call
    Event<const GameError&> ShowError;       // any other final failure of a backend call
    Event<> GameInitRequested;               // a fresh "game_init" is wanted
    Event<const std::string&, const MatchmakingEventData&> MatchmakingStatus;
    Event<const MaintenanceData&> MatchmakingMaintenance;

private:
    void OnAuthenticationUpdated(Authentication* auth);
    IMessagingCenter& Bus() const;

    std::shared_ptr<QelMainServer> _server;
    std::unique_ptr<WebSocketServer> _channel;
    IMessagingCenter* _bus; // not owned; null: the registry's
    std::shared_ptr<Authentication> _auth;
    EventToken _authUpdate = 0;
    EventToken _serverAuthUpdated = 0;
    EventToken _serverError = 0;
    EventToken _channelStatus = 0;
    EventToken _channelMaintenance = 0;
};

} // namespace qel
