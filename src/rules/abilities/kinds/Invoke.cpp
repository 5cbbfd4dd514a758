/*
 * Places the card being played on the table line chosen as target. No card is created:
 * ApplyAbility rewrites the source's own location and then announces it on its board. Room on the
 * line is checked in CanApplyTo alone.
 */
#include "rules/abilities/kinds/Invoke.h"

#include "rules/board/Board.h"
#include "rules/board/BoardEvents.h"
#include "rules/cards/Card.h"

namespace qel {
namespace {

// A quarter without a board counts as empty.
int CardsOnLine(const GameEntity& quarter)
{
    const Board* board = quarter.GetBoard();
    if (board == nullptr)
        return 0;
    return static_cast<int>(board->CountTableCards(quarter.Location().Position, quarter.Location().Side, false));
}

} // namespace

bool Invoke::CanApplyTo(const GameEntity& target, const Card&) const
{
    return target.Location().Type == CardType::Table &&
           CardsOnLine(target) < Board::MAX_CARDS_AT_LINE;
}

void Invoke::ApplyAbility(GameEntity& target, Card& abilitySource, const CardAbility&,
                          Result*) const
{
    if (target.Location().Type != CardType::Table)
        return;
    Log(&target, abilitySource);
    CardLocation& location = abilitySource.Location();
    // Counted before the card's position and type change. With three cards on the line the index
    // is 3, the next free one counting from 0.
    location.Index = CardsOnLine(target);
    location.Position = target.Location().Position;
    location.Type = CardType::Minion;
    if (Board* board = abilitySource.GetBoard())
        board->Events.CardInvoked.Dispatch(&abilitySource);
}

} // namespace qel
