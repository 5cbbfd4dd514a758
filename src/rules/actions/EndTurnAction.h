#pragma once

#include "rules/actions/BaseAction.h"
#include "rules/targeting/ITargetSelector.h"

#include <cstdint>
#include <optional>

namespace qel {

class Board;

// A client's end of a turn the authority confirmed (or whose timer ran out): queues the
// current hero's end-of-turn attacks and, once the queue has run them and all they caused,
// ends the turn, starts the next one and sets its clock to count from the moment this device
// received the end of turn. An end for another turn than the current one does nothing.
class EndTurnAction final : public BaseAction {
public:
    // `startTime`: when the end of turn was received, in clock-service ticks (100 ns).
    // `nextTurnTime`: the authority's length of the next turn in seconds; none: the board's rule.
    EndTurnAction(Board& board, int turnToEnd, std::int64_t startTime, std::optional<int> nextTurnTime = std::nullopt);

    bool IsValidEndTurnAction() const;
    // The current turn's remaining whole seconds at construction (truncated, saturated to int);
    // none when no turn was in progress on the board then.
    std::optional<int> GetRemainingTime() const { return _remainingTime; }
    int TurnToEnd() const { return _turnToEnd; }

protected:
    std::any Apply() override;

private:
    Board* _board; // owns this action's queue
    int _turnToEnd;
    std::int64_t _startTime;
    std::optional<int> _remainingTime;
    std::optional<int> _nextTurnTime;
};

} // namespace qel
