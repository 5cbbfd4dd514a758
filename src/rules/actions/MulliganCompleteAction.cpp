#include "rules/actions/MulliganCompleteAction.h"

#include "rules/board/Board.h"
#include "rules/board/Hero.h"
#include "rules/presentation/IAnimationManager.h"
#include "rules/protocol/RestoreLog.h"
#include "rules/actions/StartTurnAction.h"

#include <memory>

namespace qel {

MulliganCompleteAction::MulliganCompleteAction(Board& board) : _board(&board)
{
    Init(board.Player1Hero(), nullptr,
         board.Animations().GetGameAnimation(GameAnimationEnum::StartTurn, {}), nullptr);
}

std::any MulliganCompleteAction::Apply()
{
    if (RestoreLog::ApplyTimerMulliganEnd(*_board))
        _board->BattleQueue.AddAction(
            std::make_unique<StartTurnAction>(*_board, std::vector<Card*>{}), false);
    return {};
}

} // namespace qel
