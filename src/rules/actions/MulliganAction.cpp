/*
 * Replays one confirmed mulligan step on the board. OnStart validates the hero and card and picks
 * the animation; Apply then runs the mulligan rule and may queue the turn start. Apply
 * dereferences the hero unchecked, so it relies on OnStart having passed.
 */
#include "rules/actions/MulliganAction.h"

#include "foundation/core/GameException.h"
#include "rules/board/Board.h"
#include "rules/cards/Card.h"
#include "rules/board/Hero.h"
#include "rules/presentation/IAnimationManager.h"
#include "rules/protocol/RestoreLog.h"
#include "rules/actions/StartTurnAction.h"
#include "rules/board/Turn.h"

#include <memory>

namespace qel {

MulliganAction::MulliganAction(Hero* hero, std::string cardId)
    : _cardId(std::move(cardId)), _hero(hero)
{
    Init(hero, nullptr, nullptr, nullptr);
}

Card* MulliganAction::MulliganedCard() const
{
    Board* board = _hero ? _hero->PlayerBoard() : nullptr;
    return board ? EntityAs<Card>(board->FindByNetId(_cardId)) : nullptr;
}

void MulliganAction::OnStart()
{
    if (!_hero || !_hero->PlayerBoard())
        throw BoardInconsistencyException();
    Card* card = MulliganedCard();
    // An empty id legitimately yields no card, so only a non-empty id that finds none is an error.
    if (!_cardId.empty() && !card)
        throw BoardInconsistencyException();
    ReplaceAnimation(_hero->PlayerBoard()->Animations().GetGameAnimation(
        GameAnimationEnum::Mulligan, card));
}

std::any MulliganAction::Apply()
{
    Board& board = *_hero->PlayerBoard();
    if (GameError error = RestoreLog::ApplyMulligan(board, _hero->NetworkId(), _cardId))
        return error;
    // Read after the rule has run, since that can change the status; while the turn is not in
    // progress, nothing is queued.
    if (board.GetTurn().Status() == Turn::TurnStatus::InProgress)
        board.BattleQueue.AddAction(std::make_unique<StartTurnAction>(board, std::vector<Card*>{}),
                                    false);
    return {};
}

} // namespace qel
