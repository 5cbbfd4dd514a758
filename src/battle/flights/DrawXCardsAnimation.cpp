/*
 * Hands a draw over to a separate flight on the source board's animation runner, passing its
 * inputs through unchanged. The runner gets its own shared animation object, so that flight does
 * not depend on this one. Without a source or a board nothing is played.
 */
#include "battle/flights/DrawXCardsAnimation.h"

#include "battle/flights/DrawCardAnimation.h"
#include "rules/board/Board.h"
#include "rules/board/GameEntity.h"
#include "rules/presentation/IAnimationManager.h"

#include <vector>

namespace qel {

void DrawXCardsAnimation::Apply(const GameEntity* source, std::span<const GameEntity* const> targets,
                                const std::any& data)
{
    const Board* board = source ? source->GetBoard() : nullptr;
    if (board == nullptr)
        return;
    // The runner hands the entities on read only (ITableAnimation::Apply).
    std::vector<GameEntity*> handed;
    for (const GameEntity* target : targets)
        handed.push_back(const_cast<GameEntity*>(target));
    board->Animations().PlayAnimation(std::make_shared<DrawCardAnimation>(), const_cast<GameEntity*>(source), handed,
                                      data);
}

} // namespace qel
