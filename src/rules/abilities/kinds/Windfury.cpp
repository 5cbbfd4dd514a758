/*
 * Passes the source's ability value unchanged to the card as its limit of actions per round.
 */
#include "rules/abilities/kinds/Windfury.h"

#include "rules/cards/Card.h"

namespace qel {

void Windfury::ApplyToCard(Card& target, Card& abilitySource, const CardAbility& cardAbility,
                           Result*) const
{
    target.SetMaxActionsInRound(abilitySource.GetAbilityValue(cardAbility));
}

} // namespace qel
