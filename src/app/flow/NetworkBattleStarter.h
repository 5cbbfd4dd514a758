#pragma once

// One online start of the application flow: asks the backend for the match ("match.info" with
// the matchmaking token) unless the match is known already, then starts the battle session on
// the battle server the reply names and follows it until the battle begins.
//
// Ownership: made by GameController::StartMMBattle and held by shared_ptr: by the backend call
// while it runs and by the controller as its latest start. It owns its battle session. It
// reaches the controller through the controller's weak handle and acts only while it is the
// controller's latest start, so a late reply or callback of an older start changes nothing.
// Main thread only (the backend client answers in its pump, the session on the main thread).

#include "app/flow/IBattleSession.h"
#include "foundation/async/IServerCallResult.h"
#include "net/holder/MatchInfoData.h"
#include "net/matchmaking/MatchmakingMessages.h"

#include <memory>
#include <optional>

namespace qel {

class GameController;

class NetworkBattleStarter final : public IServerCallResult,
                                   public std::enable_shared_from_this<NetworkBattleStarter> {
public:
    static constexpr const char* CONNECTING_TEXT = "Connecting to server";
    static constexpr const char* WAITING_TEXT = "Waiting for opponent";

    NetworkBattleStarter(std::weak_ptr<GameController*> gameController, MatchMakingResult mmResult,
                         std::optional<MatchInfoData> predefinedMatchData);
    ~NetworkBattleStarter() override;
    NetworkBattleStarter(const NetworkBattleStarter&) = delete;
    NetworkBattleStarter& operator=(const NetworkBattleStarter&) = delete;

    // StartingBattle under the "Connecting to server" overlay; then the match call, or the
    // battle at once with predefined match data.
    void Start();
    // The "match.info" reply: an error is shown and ends the start; a match starts the battle.
    void OnServerCall(const std::any& resultData) override;

    const MatchMakingResult& MatchResult() const { return _mmResult; }

private:
    void StartBattle(const MatchInfoData& matchInfo);
    void OnConnected();
    void OnStartBattle();
    void OnGaveUp();
    // Only while the battle has not begun: back to the main menu with the overlay hidden.
    void EndBattle();
    // The controller, while this is its latest start; else null.
    GameController* Controller() const;

    std::weak_ptr<GameController*> _gameController;
    MatchMakingResult _mmResult;
    std::optional<MatchInfoData> _predefinedMatchData;
    std::unique_ptr<IBattleSession> _session;
};

} // namespace qel
