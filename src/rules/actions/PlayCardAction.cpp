/*
 * Holds ids instead of pointers and looks them up on the board at each call. Start lets the rule
 * check resolve both ids, plays the card and marks the action completed.
 */
#include "rules/actions/PlayCardAction.h"
#include "rules/protocol/RestoreLog.h"

#include "foundation/core/GameException.h"
#include "rules/board/Board.h"
#include "rules/cards/Card.h"
#include "rules/cards/PlayCard.h"

namespace qel {

PlayCardAction::PlayCardAction(Board& board, std::string cardId, std::string targetId)
    : CardId(std::move(cardId)), TargetId(std::move(targetId)), _board(&board)
{
}

Card* PlayCardAction::GetCard() const
{
    return EntityAs<Card>(_board->FindByNetId(CardId));
}

GameEntity* PlayCardAction::Target() const
{
    return TargetId.empty() ? nullptr : _board->FindByNetId(TargetId);
}

ActionState PlayCardAction::GetState() const
{
    // There is no running state, and a Start that throws leaves this at NotStarted.
    return _started ? ActionState::Completed : ActionState::NotStarted;
}

void PlayCardAction::Start()
{
    // The authority's rule: a play it confirmed that this board refuses means the mirror is out
    // of step.
    Card* card = nullptr;
    GameEntity* target = nullptr;
    // The check fills card and target; a truthy result is a refusal, and the null test protects
    // the dereference below.
    if (RestoreLog::CheckPlayCard(*_board, CardId, TargetId, card, target) || !card)
        throw BoardInconsistencyException();
    PlayCard::Play(*card, target);
    _started = true;
}

} // namespace qel
