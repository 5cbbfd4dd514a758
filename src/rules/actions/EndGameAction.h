#pragma once

#include "rules/actions/BaseAction.h"
#include "rules/targeting/ITargetSelector.h"

namespace qel {

class Board;
class Hero;
enum class GameCompleteReason : std::int32_t;

// The end of the battle as the authority reported it to a client.
class EndGameAction final : public BaseAction {
public:
    // `winner` (owned by the board) is null for a draw.
    EndGameAction(Board& board, Hero* winner, GameCompleteReason reason);

protected:
    std::any Apply() override;

private:
    Board* _board; // owns this action's queue
    Hero* _winner;
    GameCompleteReason _reason;
};

} // namespace qel
