#include "rules/abilities/kinds/Windfury.h"

#include "rules/cards/Card.h"

namespace qel {

void Windfury::ApplyAbility(GameEntity& target, Card& abilitySource,
                            const CardAbility& cardAbility, Result*) const
{
    if (auto* card = dynamic_cast<Card*>(&target))
        card->SetMaxActionsInRound(abilitySource.GetAbilityValue(cardAbility));
}

} // namespace qel
