/*
 * Narrows the target to a card and passes it to the kind's ApplyToCard; for other targets `result`
 * is left untouched.
 */
#include "rules/abilities/CardTargetAbility.h"

#include "rules/cards/Card.h"

namespace qel {

void CardTargetAbility::ApplyAbility(GameEntity& target, Card& abilitySource,
                                     const CardAbility& cardAbility, Result* result) const
{
    if (auto* card = EntityAs<Card>(&target))
        ApplyToCard(*card, abilitySource, cardAbility, result);
}

} // namespace qel
