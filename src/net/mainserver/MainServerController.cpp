/*
 * Joins one identity, the backend client and the matchmaking channel through event subscriptions
 * and re-raises what the application flow must see. A session token reaches the channel through
 * the client's OnAuthUpdated, while the identity's own OnUpdate leads to saving and a bus message.
 * The handlers capture this, so each subscription is taken back before the object goes.
 */
#include "net/mainserver/MainServerController.h"

#include "foundation/core/GameContext.h"
#include "foundation/messaging/IMessagingCenter.h"
#include "net/auth/Authentication.h"
#include "net/backend/QelServerErrorList.h"
#include "net/mainserver/AuthenticationEvents.h"
#include "net/mainserver/QelMainServer.h"
#include "net/matchmaking/WebSocketServer.h"

namespace qel {

MainServerController::MainServerController(std::shared_ptr<QelMainServer> server,
                                           std::unique_ptr<WebSocketServer> channel, IMessagingCenter* bus)
    : _server(std::move(server)), _channel(std::move(channel)), _bus(bus)
{
    _serverAuthUpdated = _server->OnAuthUpdated.Subscribe([this](const std::shared_ptr<Authentication>& auth) {
        _channel->UpdateToken(auth ? auth->SessionToken : std::string());
    });
    _serverError = _server->OnError.Subscribe([this](const GameError& error) {
        if (error.Code() == QelServerErrorList::ERR_SERVER_MAINTENANCE)
            ShowMaintenance.Raise(error);
        else
            ShowError.Raise(error);
    });
    _channelStatus = _channel->StatusUpdated.Subscribe(
        [this](const std::string& status, const MatchmakingEventData& data) { MatchmakingStatus.Raise(status, data); });
    _channelMaintenance =
        _channel->MaintenanceMessage.Subscribe([this](const MaintenanceData& data) { MatchmakingMaintenance.Raise(data); });
}

MainServerController::~MainServerController()
{
    // The client and the identity are shared and may outlive this object, so a handler left behind
    // would run on a freed controller.
    if (_auth)
        _auth->OnUpdate.Unsubscribe(_authUpdate);
    _server->OnAuthUpdated.Unsubscribe(_serverAuthUpdated);
    _server->OnError.Unsubscribe(_serverError);
    _channel->StatusUpdated.Unsubscribe(_channelStatus);
    _channel->MaintenanceMessage.Unsubscribe(_channelMaintenance);
}

IMessagingCenter& MainServerController::Bus() const
{
    if (_bus)
        return *_bus;
    IMessagingCenter* bus = GameContext::Instance().Get<IMessagingCenter>();
    if (!bus)
        throw std::logic_error("MainServerController: the registry holds no IMessagingCenter");
    return *bus;
}

void MainServerController::SetAuth(std::shared_ptr<Authentication> auth)
{
    // The old identity is released first; otherwise its later updates would still be saved and
    // announced as if it were bound.
    if (_auth)
        _auth->OnUpdate.Unsubscribe(_authUpdate);
    _authUpdate = 0;
    _auth = std::move(auth);
    if (_auth) {
        // Binding counts as an update, so the identity is saved or announced as new before the
        // client sees it.
        OnAuthenticationUpdated(_auth.get());
        _authUpdate = _auth->OnUpdate.Subscribe([this](Authentication& updated) { OnAuthenticationUpdated(&updated); });
    }
    _server->UpdateAuth(_auth);
    GameInitRequested.Raise();
}

void MainServerController::OnAuthenticationUpdated(Authentication* auth)
{
    if (!auth)
        return;
    // Without a user id nothing is saved; only the new sign-in is announced.
    if (auth->UserId.empty()) {
        Bus().Send(NewAuthenticationEvent{});
        return;
    }
    Authentication::Save(*auth);
    Bus().Send(AuthenticationUpdateEvent{});
}

void MainServerController::Update()
{
    // The client goes first, so a token gained in this frame reaches the channel before its own
    // update.
    _server->Update();
    _channel->Update();
}

} // namespace qel
