/*
 * Gives the flow a matchmaking controller on the boot's backend client when the main menu is
 * reached and the flow has none yet. The constructor subscribes to the state changes, OnMainMenu
 * does the one-time setup, and the destructor undoes both.
 */
#include "app/flow/ClientMatchmaking.h"

#include "app/flow/GameController.h"
#include "app/flow/MatchmakingController.h"
#include "app/state/InitServerGameStateController.h"
#include "foundation/core/GameContext.h"
#include "net/mainserver/MainServerController.h"

namespace qel {

ClientMatchmaking::ClientMatchmaking(GameController& flow) : _flow(flow)
{
    _stateChanged = _flow.OnStateChanged.Subscribe([this](GameController::State state) {
        if (state == GameController::State::MainMenu)
            OnMainMenu();
    });
}

ClientMatchmaking::~ClientMatchmaking()
{
    // The flow must still be alive here; unsubscribing keeps its later state changes from reaching
    // a destroyed object.
    _flow.OnStateChanged.Unsubscribe(_stateChanged);
    if (_controller && _flow.Matchmaking() == _controller.get())
        _flow.SetMatchmaking(nullptr);
}

void ClientMatchmaking::OnMainMenu()
{
    // Runs on every arrival in the menu. A controller already set, here or by others, is kept;
    // without a backend client the next arrival tries again.
    if (_controller || _flow.Matchmaking())
        return;
    GameContext& context = GameContext::Instance();
    if (!context.Has<MainServerController>())
        return;
    _server = context.GetShared<MainServerController>();
    if (!_server)
        return;
    InitServerGameStateController* gameInit =
        context.Has<InitServerGameStateController>() ? context.Get<InitServerGameStateController>() : nullptr;
    MatchmakingController::Hooks hooks;
    hooks.flow = &_flow;
    _controller = std::make_unique<MatchmakingController>(
        *_server, gameInit ? *gameInit : InitServerGameStateController::Instance(), std::move(hooks));
    _controller->Attach();
    _flow.SetMatchmaking(_controller.get());
    // The flow's own start of listening ran before it had a controller.
    _controller->StartListeningMM();
}

} // namespace qel
