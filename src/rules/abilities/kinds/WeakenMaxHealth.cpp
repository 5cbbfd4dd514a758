/*
 * Overrides a card's maximum health with the source's ability value; targets that are not cards
 * are refused.
 */
#include "rules/abilities/kinds/WeakenMaxHealth.h"

#include "rules/cards/Card.h"

namespace qel {

bool WeakenMaxHealth::CanApplyTo(const GameEntity& target, const Card&) const
{
    return EntityIs<Card>(&target);
}

void WeakenMaxHealth::ApplyToCard(Card& target, Card& abilitySource,
                                  const CardAbility& cardAbility, Result*) const
{
    const int value = abilitySource.GetAbilityValue(cardAbility);
    // Values of 0 and -4 both become 1, while 5 stays 5.
    target.ApplyWeakenMaxHealth(value <= 0 ? 1 : value);
}

} // namespace qel
