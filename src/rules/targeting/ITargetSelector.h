#pragma once

#include <vector>

namespace qel {

class GameEntity;
class ITargetSelectorUI;

// Hands a queued action its targets. Entities are owned by the board.
class ITargetSelector {
public:
    virtual ~ITargetSelector() = default;
    // Fills `targets` (cleared first) and answers true once the targets are known; false means
    // "not yet" (a player still choosing).
    virtual bool GetTargets(std::vector<GameEntity*>& targets) = 0;
    // The player-facing selector this is, or null (the rules' own selectors).
    virtual ITargetSelectorUI* AsUI() { return nullptr; }
};

} // namespace qel
