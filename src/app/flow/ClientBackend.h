#pragma once

// The client's channels to the main backend for the rest of the run, started together once the
// gate has named the servers: the backend client and the matchmaking channel (the net
// MainServerController), the periodic "game_init" (InitServerGameStateController) and the
// application's matchmaking controller, which sets up the client, queues "setSession", asks
// for the first "game_init", makes the client `Player::MainServer()` and pumps both channels
// every frame. The matchmaking moves go to the live GameController (none: no moves) and the flow
// is given the matchmaking controller; a final "ERR::ServerMaintenance" of a backend call shows
// the loader's maintenance screen, any other final error the floating text. It is also the
// running search's control for the opponent-search popup: whether the server lets it be
// cancelled, and the cancel, which goes through the live GameController (the flow moves back to
// the menu when the server's "normal" push comes).
//
// Ownership: Start registers the parts in GameContext (as ClientBackend, IFindMatchControl,
// MainServerController, InitServerGameStateController and MatchmakingController), all held by one ClientBackend, so
// the net controller outlives the two that subscribe to it whatever order the registry lets
// them go in. Main thread only; the dispatcher must exist when Start runs and outlive the
// registry entry. The process-wide A/B manager stops following the game-init controller when the
// backend goes.

#include "app/flow/IFindMatchControl.h"
#include "app/flow/IMatchmakingFlow.h"
#include "app/state/InitServerGameStateController.h"

#include <memory>
#include <string>

namespace qel {

class MainServerController;
class MatchmakingController;

class ClientBackend final : public IMatchmakingFlow, public IFindMatchControl {
public:
    struct Addresses {
        std::string serverUrl;
        std::string wsUrl;
    };

    // Makes the parts, registers them and runs the matchmaking controller's Init; the current
    // sign-in, when there is one, is bound at once.
    static ClientBackend& Start(const Addresses& addresses, const std::string& sessionId);

    explicit ClientBackend(std::shared_ptr<MainServerController> net);
    ~ClientBackend() override;
    ClientBackend(const ClientBackend&) = delete;
    ClientBackend& operator=(const ClientBackend&) = delete;

    MainServerController& Net() const { return *_net; }
    InitServerGameStateController& GameInit() { return _gameInit; }
    MatchmakingController& Matchmaking() const { return *_matchmaking; }

    // The flow's moves, handed to the live GameController.
    void FindingMatch() override;
    void SetDefaultState() override;
    void StartMMBattle(const MatchMakingResult& match) override;

    // The running search, for the opponent-search popup.
    bool CanCancelMM() const override;
    void CancelFindMatch() override;

private:
    std::shared_ptr<MainServerController> _net;
    InitServerGameStateController _gameInit;
    std::unique_ptr<MatchmakingController> _matchmaking; // on _net and _gameInit: goes first
};

} // namespace qel
