#include "rules/abilities/kinds/Rage.h"

#include "rules/cards/Card.h"

#include <string>

namespace qel {

void Rage::ApplyAbility(GameEntity& target, Card& abilitySource, const CardAbility& cardAbility,
                        Result*) const
{
    auto* card = dynamic_cast<Card*>(&target);
    if (card == nullptr)
        return;
    const int value = abilitySource.GetAbilityValue(cardAbility);
    card->SetRageAttack(value);
    Log(&target, abilitySource, "rageAttack = " + std::to_string(value));
}

} // namespace qel
