/*
 * Carries one online battle start from the found match to the running battle. Start moves the flow
 * to StartingBattle and either uses the predefined match data or asks the backend for it;
 * OnServerCall checks the reply, and both paths meet in StartBattle, which creates the session and
 * wires its callbacks. Failures on the way show an error and go through EndBattle, which returns
 * the flow to the menu. Each step first asks Controller() whether this start still counts.
 */
#include "app/flow/NetworkBattleStarter.h"

#include "app/flow/GameController.h"
#include "foundation/core/GameError.h"
#include "foundation/core/GameErrors.h"
#include "foundation/core/Log.h"
#include "net/holder/Player.h"
#include "net/mainserver/IMainServerInterface.h"
#include "net/mainserver/ResponseType.h"
#include "ui/loading/Loading.h"

#include <utility>

namespace qel {

NetworkBattleStarter::NetworkBattleStarter(std::weak_ptr<GameController*> gameController, MatchMakingResult mmResult,
                                           std::optional<MatchInfoData> predefinedMatchData)
    : _gameController(std::move(gameController)), _mmResult(std::move(mmResult)),
      _predefinedMatchData(std::move(predefinedMatchData))
{
}

NetworkBattleStarter::~NetworkBattleStarter() = default;

GameController* NetworkBattleStarter::Controller() const
{
    const auto handle = _gameController.lock();
    if (!handle || !*handle)
        return nullptr;
    GameController* controller = *handle;
    // Only the controller's latest starter gets a controller back, so callbacks of a replaced
    // start fall through. It also means the controller must store this starter before calling
    // Start, or Start does nothing.
    return controller->_networkStarter.get() == this ? controller : nullptr;
}

void NetworkBattleStarter::Start()
{
    GameController* controller = Controller();
    if (!controller)
        return;
    controller->SetState(GameController::State::StartingBattle);
    Loading::Show(controller, CONNECTING_TEXT);
    if (_predefinedMatchData) {
        StartBattle(*_predefinedMatchData);
        return;
    }
    const std::shared_ptr<IMainServerInterface> server = Player::MainServer();
    if (!server) {
        Log::Warning("NetworkBattleStarter: no backend client for \"match.info\"");
        controller->ShowError(GameError::Make<DisconnectError>());
        EndBattle();
        return;
    }
    // shared_from_this requires that a shared_ptr already owns this starter. The match token from
    // matchmaking identifies the match being asked about, and the response type tells the backend
    // client what to parse.
    server->AddRequest({{"method", "match.info"}, {"match_token", _mmResult.token}}, shared_from_this(),
                       &ResponseType::Of<MatchInfoResponse>());
}

void NetworkBattleStarter::OnServerCall(const std::any& resultData)
{
    GameController* controller = Controller();
    if (!controller)
        return;
    // The result is either a GameError or a shared pointer to the parsed response. any_cast
    // matches the exact type, const included, so a result stored under another type is handled as
    // a failure below.
    if (const auto* error = std::any_cast<GameError>(&resultData)) {
        controller->ShowError(*error);
        EndBattle();
        return;
    }
    const auto* reply = std::any_cast<std::shared_ptr<const MatchInfoResponse>>(&resultData);
    if (!reply || !*reply) {
        controller->ShowError(GameError("GameError"));
        EndBattle();
        return;
    }
    const MatchInfoData& match = (*reply)->match;
    if (match.server.empty() || match.token.empty()) {
        // Nothing to join: the connection would knock on "localhost" or without a token until
        // its attempts are spent, minutes behind the overlay.
        Log::Warning("NetworkBattleStarter: the \"match.info\" reply names no battle server or no match token");
        controller->ShowError(GameError("GameError"));
        EndBattle();
        return;
    }
    StartBattle(match);
}

void NetworkBattleStarter::StartBattle(const MatchInfoData& matchInfo)
{
    GameController* controller = Controller();
    if (!controller)
        return;
    if (!controller->_services.makeBattleSession) {
        Log::Warning("NetworkBattleStarter: no online battles in this client");
        controller->ShowError(GameError::Make<DisconnectError>());
        EndBattle();
        return;
    }
    _session = controller->_services.makeBattleSession();
    // This starter owns the session and the session holds the callbacks, so capturing a shared
    // pointer would form a cycle that keeps both alive. Locking the weak one keeps the starter
    // alive just for the step being run.
    const std::weak_ptr<NetworkBattleStarter> weak = weak_from_this();
    auto call = [weak](void (NetworkBattleStarter::*step)()) {
        return [weak, step] {
            if (const auto self = weak.lock())
                ((*self).*step)();
        };
    };
    _session->Start(matchInfo, IBattleSession::Callbacks{
                                   .onConnected = call(&NetworkBattleStarter::OnConnected),
                                   .onBattleStarted = call(&NetworkBattleStarter::OnStartBattle),
                                   .onBattleCompleted = call(&NetworkBattleStarter::EndBattle),
                                   .onGaveUp = call(&NetworkBattleStarter::OnGaveUp),
                               });
}

void NetworkBattleStarter::OnConnected()
{
    GameController* controller = Controller();
    // After a SetDefaultState the overlay is gone for good.
    if (controller && controller->CurrentState() == GameController::State::StartingBattle)
        Loading::Show(controller, WAITING_TEXT);
}

void NetworkBattleStarter::OnStartBattle()
{
    // The matchmaking result becomes the battle's data, which the controller later hands to
    // OnBattleCompleted.
    if (GameController* controller = Controller())
        controller->OnBattleStarted(_mmResult);
}

void NetworkBattleStarter::OnGaveUp()
{
    GameController* controller = Controller();
    // Once the start has left StartingBattle, for instance after SetDefaultState, a lost
    // connection shows no error here.
    if (!controller || controller->CurrentState() != GameController::State::StartingBattle)
        return;
    Log::Warning("NetworkBattleStarter: the battle connection gave up before the battle began");
    controller->ShowError(GameError::Make<DisconnectError>());
    // The dead connection and the opponent go; there is no battle data, so nothing is announced.
    controller->FinishBattle();
    // Comes last because it leaves StartingBattle, the state in which the checks above let this
    // step run.
    EndBattle();
}

void NetworkBattleStarter::EndBattle()
{
    GameController* controller = Controller();
    // Several paths can end a start, so only the first one that finds it in StartingBattle takes
    // effect. When the session reports completion in any other state, this changes neither the
    // state nor the overlay.
    if (!controller || controller->CurrentState() != GameController::State::StartingBattle)
        return;
    controller->SetState(GameController::State::MainMenu);
    Loading::Hide(controller);
}

} // namespace qel
