#include "rules/actions/MulliganCompleteAction.h"

#include "rules/board/Board.h"
#include "rules/board/Hero.h"
#include "rules/protocol/RestoreLog.h"
#include "rules/actions/StartTurnAction.h"

#include <memory>

namespace qel {

MulliganCompleteAction::MulliganCompleteAction(Board& board) : _board(&board)
{
    // No animation of its own: the first turn's start is shown once, by the turn start queued
    // below or by the one the last mulligan queued. A turn-start animation here would announce
    // that turn a second time (after the last mulligan, a turn already under way).
    Init(board.Player1Hero(), nullptr, nullptr, nullptr);
}

std::any MulliganCompleteAction::Apply()
{
    if (RestoreLog::ApplyTimerMulliganEnd(*_board))
        _board->BattleQueue.AddAction(
            std::make_unique<StartTurnAction>(*_board, std::vector<Card*>{}), false);
    return {};
}

} // namespace qel
