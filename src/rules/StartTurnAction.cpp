/*
 * Builds the turn-start action, with the hero whose turn it is as source and the newly drawn cards
 * as targets.
 */
#include "rules/StartTurnAction.h"

#include "rules/Board.h"
#include "rules/DefinedTargetsSelector.h"
#include "rules/Hero.h"
#include "rules/IAnimationManager.h"
#include "rules/Turn.h"

namespace qel {

StartTurnAction::StartTurnAction(Board& board, const std::vector<Card*>& newCards)
{
    // The current hero is read at construction, not when the action runs.
    Init(board.GetTurn().CurrentHero(), std::make_unique<DefinedTargetsSelector>(newCards),
         board.Animations().GetGameAnimation(GameAnimationEnum::StartTurn, {}), nullptr);
}

} // namespace qel
