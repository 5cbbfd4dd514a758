/*
 * Moves cards between the two lines of a side. A Global slot aimed at the left table quarter swaps
 * both lines; a single card moves only if CanMoveCard finds room. CanApplyTo and ApplyAbility
 * share that check, so both judge room alike.
 */
#include "rules/abilities/kinds/SwapLineAbility.h"

#include "rules/board/Board.h"
#include "rules/cards/Card.h"
#include "rules/abilities/CardAbility.h"
#include "rules/board/TableEntity.h"

namespace qel {

bool SwapLineAbility::CanMoveCard(const Card& card, CardPosition& newPosition, int& newIndex)
{
    // Both outputs are written even when the answer is false, so test the result before using
    // them.
    newPosition = CardLocation::GetOppositePosition(card.Location().Position);
    const Board* board = card.GetBoard();
    newIndex = board == nullptr ? 0
                                : static_cast<int>(board->CountTableCards(newPosition, card.Location().Side, false));
    return newIndex < Board::MAX_CARDS_AT_LINE;
}

bool SwapLineAbility::CanApplyTo(const GameEntity& target, const Card&) const
{
    const auto* card = EntityAs<Card>(&target);
    // Table quarters must pass, as the swap of whole lines is aimed at one.
    if (card == nullptr)
        return true;
    if (card->HasStatus(Card::Status::MagicImmune))
        return false;
    CardPosition position = CardPosition::Undetermined;
    int index = 0;
    return CanMoveCard(*card, position, index);
}

void SwapLineAbility::ApplyAbility(GameEntity& target, Card& abilitySource,
                                   const CardAbility& cardAbility, Result*) const
{
    Board* board = target.GetBoard();
    if (board == nullptr)
        return;

    // Reacting to the left quarter alone keeps a slot that reaches both quarters from swapping
    // twice and undoing itself.
    if (cardAbility.AreaOfEffect == AreaOfEffect::Global &&
        EntityIs<TableEntity>(&target) &&
        target.Location().Position == CardPosition::TableLeft) {
        const CardSide side = target.Location().Side;
        // Both lists are taken before any card moves; otherwise cards just moved right would be
        // collected again and sent back.
        const auto left = board->GetTableCards(CardPosition::TableLeft, side, false, false);
        const auto right = board->GetTableCards(CardPosition::TableRight, side, false, false);
        for (Card* card : left)
            card->Location().Position = CardPosition::TableRight;
        for (Card* card : right)
            card->Location().Position = CardPosition::TableLeft;
        return;
    }

    auto* card = EntityAs<Card>(&target);
    CardPosition newPosition = CardPosition::Undetermined;
    int newIndex = 0;
    if (card != nullptr && CanMoveCard(*card, newPosition, newIndex)) {
        card->RemoveStatus(Card::Status::Taunt);
        card->Location().Position = newPosition;
        card->Location().Index = newIndex;
        // Comes after the new position and index are set, so the order is reset for the new place.
        board->ResetCardSortOrder(*card);
    }
    Log(&target, abilitySource);
}

} // namespace qel
