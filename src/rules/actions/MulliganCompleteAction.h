#pragma once

#include "rules/actions/BaseAction.h"
#include "rules/targeting/ITargetSelector.h"

namespace qel {

class Board;

// A client's end of the mulligan phase (the authority ended it, or its own mulligan timer
// ran out while the turn is still in the mulligan): both players keep their hands and turn 1
// starts (shown by that turn start's animation; this action has none).
class MulliganCompleteAction final : public BaseAction {
public:
    explicit MulliganCompleteAction(Board& board);

protected:
    std::any Apply() override;

private:
    Board* _board; // owns this action's queue
};

} // namespace qel
