#pragma once

#include "rules/actions/BaseAction.h"
#include "rules/targeting/ITargetSelector.h"
#include "rules/board/CardLocation.h"

#include <array>

namespace qel {

class Board;

// Renumbers every table line so that taunting cards stand at the front: per line with n cards
// of which t taunt, the taunting ones take 0 to t - 1 (the newest at 0) and the others t to
// n - 1 in arrival order. Dying cards keep their index. Pooled; queued by a taunt.
class UpdateCardsPositionsAction : public BaseAction {
public:
    ActionKind Kind() const override { return ActionKind::UpdateCardsPositions; }

    // Source Player1Hero, the MoveCards animation.
    void Init(Board& board);

    // Line slot of a side's line: Player1 left 0, right 1; the other side 2 and 3.
    static int GetI(CardSide side, bool isLeft);
    // The renumbering itself (also run by the die action).
    static void UpdateCardIndexes(Board& board);

protected:
    std::any Apply() override;
    void Clear() override;

    Board* _board = nullptr; // owns this action's queue
};

} // namespace qel
