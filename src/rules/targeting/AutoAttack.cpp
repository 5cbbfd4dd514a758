/*
 * Picks the one entity an automatic attack hits by trying enemy cards, then the tower, then the
 * hero, and returning the first that CanAttackTarget accepts. The attacker's place, real or
 * overriding, fixes the line and the enemy side for the whole search and goes into each check.
 */
#include "rules/targeting/AutoAttack.h"

#include "rules/abilities/kinds/Attack.h"
#include "rules/board/Board.h"
#include "rules/cards/Card.h"
#include "rules/abilities/CardAbility.h"
#include "rules/board/Hero.h"
#include "rules/board/LineQuery.h"
#include "rules/board/Tower.h"

#include <boost/container/small_vector.hpp>

namespace qel {

GameEntity* AutoAttack::GetAttackAutoTarget(Card& source, const CardAbility& ability,
                                            const CardLocation* overrideLocation)
{
    Board* board = source.GetBoard();
    if (!board)
        return nullptr;
    const CardLocation& location = overrideLocation ? *overrideLocation : source.Location();
    const CardSide victimSide = CardLocation::GetOppositeSide(location.Side);
    const CardPosition line = location.Position;

    // The living enemy cards of the line as GetTableCards(line, victimSide, false, true) lists
    // them, gathered in place: every attack asks, and a line holds a few cards.
    boost::container::small_vector<Card*, 2 * Board::MAX_CARDS_AT_LINE> cards;
    const LineQuery victims(line, victimSide, false);
    for (Card* card : board->TableCards())
        if (victims.Takes(*card))
            cards.push_back(card);
    // The first match wins below, so the cards must be in slot order before the loop.
    Board::SortByIndex(cards);
    for (Card* card : cards)
        if (CanAttackTarget(source, ability, location, card))
            return card;

    const bool playerSide = victimSide == CardSide::Player1 || victimSide == CardSide::Player2;
    const bool tableLine = line == CardPosition::TableLeft || line == CardPosition::TableRight;
    if (playerSide && tableLine) {
        Tower* tower = board->GetTower(line, victimSide);
        // A tower at zero health is passed over and the search goes on to the hero, as it does
        // when the checks refuse a standing one.
        if (tower && tower->Health > 0 && CanAttackTarget(source, ability, location, tower))
            return tower;
    }
    Hero* hero = board->GetHero(victimSide);
    if (hero && CanAttackTarget(source, ability, location, hero))
        return hero;
    return nullptr;
}

bool AutoAttack::CanAttackTarget(const Card& source, const CardAbility& ability,
                                 const CardLocation& cardLocation, const GameEntity* target)
{
    // This looks at the card's real location, not at cardLocation: a hand card tried out at a
    // table place through an override still gets this check.
    if (source.Location().Position == CardPosition::Hand
        && !Attack::CheckFutureCantAttackStatuses(source, target))
        return false;
    return ability.CheckTarget(source, cardLocation, target);
}

} // namespace qel
