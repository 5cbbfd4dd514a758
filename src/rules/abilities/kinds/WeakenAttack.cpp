/*
 * Overrides a card's attack with the source's ability value; targets that are not cards are
 * refused.
 */
#include "rules/abilities/kinds/WeakenAttack.h"

#include "rules/cards/Card.h"

#include <algorithm>

namespace qel {

bool WeakenAttack::CanApplyTo(const GameEntity& target, const Card&) const
{
    return EntityIs<Card>(&target);
}

void WeakenAttack::ApplyToCard(Card& target, Card& abilitySource, const CardAbility& cardAbility,
                               Result*) const
{
    // A value of -2 is passed on as 0, while 3 stays 3.
    target.ApplyWeakenAttack(std::max(0, abilitySource.GetAbilityValue(cardAbility)));
}

} // namespace qel
