#pragma once

// The client's matchmaking for the whole run: once the boot has started the backend client
// (the MainServerController it registers in GameContext), the first time the flow reaches the
// main menu, a MatchmakingController takes that client over and becomes the flow's, so the
// menu's searches reach the matchmaking channel and its "ingame" push starts the online battle.
//
// Ownership: the client session makes one after its GameController and drops it before; it
// keeps the boot's MainServerController alive as long as its matchmaking controller. Main
// thread only.

#include "foundation/core/Event.h"

#include <memory>

namespace qel {

class GameController;
class MainServerController;
class MatchmakingController;

class ClientMatchmaking {
public:
    explicit ClientMatchmaking(GameController& flow);
    ~ClientMatchmaking();
    ClientMatchmaking(const ClientMatchmaking&) = delete;
    ClientMatchmaking& operator=(const ClientMatchmaking&) = delete;

    // Null until the flow first reached the main menu with a backend client.
    MatchmakingController* Controller() const { return _controller.get(); }

private:
    void OnMainMenu();

    GameController& _flow;
    EventToken _stateChanged = 0;
    std::shared_ptr<MainServerController> _server;       // the boot's
    std::unique_ptr<MatchmakingController> _controller;  // uses _server
};

} // namespace qel
