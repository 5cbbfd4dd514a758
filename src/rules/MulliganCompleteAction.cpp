/*
 * Ends the mulligan phase and queues the first turn.
 */
#include "rules/MulliganCompleteAction.h"

#include "rules/Board.h"
#include "rules/Hero.h"
#include "rules/IAnimationManager.h"
#include "rules/RestoreLog.h"
#include "rules/StartTurnAction.h"

#include <memory>

namespace qel {

MulliganCompleteAction::MulliganCompleteAction(Board& board) : _board(&board)
{
    Init(board.Player1Hero(), nullptr,
         board.Animations().GetGameAnimation(GameAnimationEnum::StartTurn, {}), nullptr);
}

std::any MulliganCompleteAction::Apply()
{
    // The turn start is queued only when ApplyTimerMulliganEnd returns true. Its card list is
    // empty, so that action has no new cards as targets.
    if (RestoreLog::ApplyTimerMulliganEnd(*_board))
        _board->BattleQueue.AddAction(
            std::make_unique<StartTurnAction>(*_board, std::vector<Card*>{}), false);
    return {};
}

} // namespace qel
