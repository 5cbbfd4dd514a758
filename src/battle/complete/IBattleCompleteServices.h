#pragma once

#include <cstdint>
#include <string>

namespace qel {

// What the battle-complete panel needs of the application around the battle: the backend
// inbox (the match result arrives there as a game message), the rating result kept for a
// battle, and the way back to the menu. The application registers one in the service registry
// (GameContext); without one the panel shows no ratings and its continue button does nothing.
// Main thread only.
class IBattleCompleteServices {
public:
    struct Rating {
        std::int32_t rating = 0;
        std::int32_t delta = 0;
    };

    virtual ~IBattleCompleteServices() = default;
    // Asks the inbox to pull the waiting game messages.
    virtual void PullMessages() = 0;
    // The rating result of the battle with this id, once its message has arrived.
    virtual bool GetBattleResults(const std::string& battleId, Rating& mine, Rating& enemy) = 0;
    // Ends the battle and returns to the main menu.
    virtual void CompleteBattle() = 0;
};

} // namespace qel
