/*
 * Reads the current hero and requests the animation at construction, so the turn to show must
 * already be current; the card list may be empty.
 */
#include "rules/actions/StartTurnAction.h"

#include "rules/board/Board.h"
#include "rules/targeting/DefinedTargetsSelector.h"
#include "rules/board/Hero.h"
#include "rules/presentation/IAnimationManager.h"
#include "rules/board/Turn.h"

namespace qel {

StartTurnAction::StartTurnAction(Board& board, const std::vector<Card*>& newCards)
{
    Init(board.GetTurn().CurrentHero(), std::make_unique<DefinedTargetsSelector>(newCards),
         board.Animations().GetGameAnimation(GameAnimationEnum::StartTurn, {}), nullptr);
}

} // namespace qel
