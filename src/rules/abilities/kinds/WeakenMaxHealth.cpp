#include "rules/abilities/kinds/WeakenMaxHealth.h"

#include "rules/cards/Card.h"

namespace qel {

bool WeakenMaxHealth::CanApplyTo(const GameEntity& target, const Card&) const
{
    return dynamic_cast<const Card*>(&target) != nullptr;
}

void WeakenMaxHealth::ApplyAbility(GameEntity& target, Card& abilitySource,
                                   const CardAbility& cardAbility, Result*) const
{
    auto* card = dynamic_cast<Card*>(&target);
    if (card == nullptr)
        return;
    const int value = abilitySource.GetAbilityValue(cardAbility);
    card->ApplyWeakenMaxHealth(value <= 0 ? 1 : value);
}

} // namespace qel
