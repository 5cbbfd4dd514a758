#pragma once

#include "net/matchmaking/MatchmakingMessages.h"

namespace qel {

// What the matchmaking state moves in the application flow; the flow's game controller
// implements it. Called on the main thread.
class IMatchmakingFlow {
public:
    virtual ~IMatchmakingFlow() = default;
    // A search runs: the menu shows the opponent search.
    virtual void FindingMatch() = 0;
    // Back to the menu (unless a battle runs).
    virtual void SetDefaultState() = 0;
    // A match was found: the online battle start.
    virtual void StartMMBattle(const MatchMakingResult& match) = 0;
};

} // namespace qel
