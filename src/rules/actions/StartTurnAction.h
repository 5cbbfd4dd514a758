#pragma once

#include "rules/actions/BaseAction.h"
#include "rules/targeting/ITargetSelector.h"

#include <vector>

namespace qel {

class Board;
class Card;

// Shows the start of a turn (the StartTurn animation with the cards drawn for it); applies
// nothing.
class StartTurnAction final : public BaseAction {
public:
    // Source the turn's current hero; targets the drawn cards (owned by the board).
    StartTurnAction(Board& board, const std::vector<Card*>& newCards);

protected:
    std::any Apply() override { return {}; }
};

} // namespace qel
