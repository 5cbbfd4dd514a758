#include "rules/abilities/kinds/WeakenAttack.h"

#include "rules/cards/Card.h"

#include <algorithm>

namespace qel {

bool WeakenAttack::CanApplyTo(const GameEntity& target, const Card&) const
{
    return dynamic_cast<const Card*>(&target) != nullptr;
}

void WeakenAttack::ApplyAbility(GameEntity& target, Card& abilitySource,
                                const CardAbility& cardAbility, Result*) const
{
    if (auto* card = dynamic_cast<Card*>(&target))
        card->ApplyWeakenAttack(std::max(0, abilitySource.GetAbilityValue(cardAbility)));
}

} // namespace qel
