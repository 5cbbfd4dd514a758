/*
 * Removes the card from the board inside Apply, then renumbers what remains; the animation is
 * fetched earlier, in Init, if the card has a board.
 */
#include "rules/actions/DieAction.h"

#include "rules/board/Board.h"
#include "rules/cards/Card.h"
#include "rules/presentation/IAnimationManager.h"

namespace qel {

void DieAction::Init(Card& card)
{
    _card = &card;
    _board = card.GetBoard();
    BaseAction::Init(&card, nullptr,
                     _board ? _board->Animations().GetGameAnimation(GameAnimationEnum::Death, {})
                            : nullptr,
                     nullptr);
}

std::any DieAction::Apply()
{
    if (!_board)
        return {};
    // With two deaths queued back to back, the first drops its animation and finishes without
    // waiting, while the second keeps its own.
    if (const IAction* next = _board->BattleQueue.GetNext(this); next != nullptr && next->Kind() == ActionKind::Die)
        ReplaceAnimation(nullptr);
    _card->RemoveFromBoard();
    UpdateCardIndexes(*_board);
    return {};
}

void DieAction::Clear()
{
    UpdateCardsPositionsAction::Clear();
    _card = nullptr;
}

} // namespace qel
