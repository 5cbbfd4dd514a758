/*
 * Builds the backend client and its matchmaking controller, publishes them in GameContext and
 * connects them to the application flow. Start does the wiring in a fixed order: create, register,
 * Init, hand the controller to the flow, bind the sign-in. From then on the controller's moves
 * come back through the flow hook to this object, which passes them to whichever GameController is
 * live at that moment. The destructor withdraws the raw pointers that other singletons still hold
 * to its parts.
 */
#include "app/flow/ClientBackend.h"

#include "app/boot/GameLoader.h"
#include "app/flow/GameController.h"
#include "app/flow/MatchmakingController.h"
#include "app/settings/ABTestManager.h"
#include "foundation/core/GameContext.h"
#include "net/auth/AuthenticationProvider.h"
#include "net/holder/Player.h"
#include "net/mainserver/MainServerController.h"
#include "net/mainserver/QelMainServer.h"
#include "net/matchmaking/WebSocketServer.h"

namespace qel {

// `net` must not be null, as it is dereferenced here. The matchmaking controller is made in the
// body, when _net and _gameInit already exist.
ClientBackend::ClientBackend(std::shared_ptr<MainServerController> net) : _net(std::move(net))
{
    MatchmakingController::Hooks hooks;
    hooks.flow = this;
    hooks.showMaintenanceScreen = [] { GameLoader::ShowMaintenanceScreen(); };
    _matchmaking = std::make_unique<MatchmakingController>(*_net, _gameInit, std::move(hooks));
}

ClientBackend::~ClientBackend()
{
    // The flow keeps a plain pointer. It is cleared only if it is still this backend's controller,
    // so one set by somebody else stays in place.
    if (GameController* flow = GameController::Instance(); flow && flow->Matchmaking() == _matchmaking.get())
        flow->SetMatchmaking(nullptr);
    // The process's group choice follows no controller that is gone.
    if (ABTestManager::Instance().GameInit() == &_gameInit)
        ABTestManager::Instance().Reset();
    // Calls made after this point must not queue on a client nobody pumps any more.
    if (Player::MainServer() == _net->SharedMainServer())
        Player::SetMainServer(nullptr);
}

ClientBackend& ClientBackend::Start(const Addresses& addresses, const std::string& sessionId)
{
    QelMainServer::Settings settings;
    settings.dropAuthentication = [] { AuthenticationProvider::Instance().DropAuthentication(); };
    auto net = std::make_shared<MainServerController>(std::make_shared<QelMainServer>(settings),
                                                      std::make_unique<WebSocketServer>());
    auto backend = std::make_shared<ClientBackend>(net);
    GameContext& context = GameContext::Instance();
    context.Add<ClientBackend>(backend);
    // These shared pointers point at a part but count for the whole backend: removing the
    // ClientBackend entry alone destroys nothing while another of them remains.
    context.Add<IFindMatchControl>(std::shared_ptr<IFindMatchControl>(backend, backend.get()));
    context.Add<MainServerController>(std::shared_ptr<MainServerController>(backend, backend->_net.get()));
    context.Add<InitServerGameStateController>(std::shared_ptr<InitServerGameStateController>(backend, &backend->_gameInit));
    context.Add<MatchmakingController>(std::shared_ptr<MatchmakingController>(backend, backend->_matchmaking.get()));
    // Runs after the registration, so whatever Init sets off can already look the parts up.
    backend->_matchmaking->Init(addresses.serverUrl, addresses.wsUrl, sessionId);
    if (GameController* flow = GameController::Instance())
        flow->SetMatchmaking(backend->_matchmaking.get());
    // A sign-in restored before the gate answered is bound now.
    if (const auto& current = AuthenticationProvider::Instance().Current())
        net->SetAuth(current);
    return *backend;
}

void ClientBackend::FindingMatch()
{
    // Looked up on each call instead of stored, so a flow that is gone is skipped and a newer one
    // gets the move.
    if (GameController* flow = GameController::Instance())
        flow->FindingMatch();
}

void ClientBackend::SetDefaultState()
{
    if (GameController* flow = GameController::Instance())
        flow->SetDefaultState();
}

void ClientBackend::StartMMBattle(const MatchMakingResult& match)
{
    if (GameController* flow = GameController::Instance())
        flow->StartMMBattle(match);
}

bool ClientBackend::CanCancelMM() const
{
    // Asks the own controller directly, whereas the cancel below goes to the controller the flow
    // currently holds.
    return _matchmaking->CanCancelMM();
}

void ClientBackend::CancelFindMatch()
{
    if (GameController* flow = GameController::Instance())
        flow->CancelFindMatch();
}

} // namespace qel
