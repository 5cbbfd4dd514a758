#include "rules/abilities/kinds/HeavyArmor.h"

#include "rules/cards/Card.h"

#include <string>

namespace qel {

bool HeavyArmor::CanApplyTo(const GameEntity& target, const Card&) const
{
    return dynamic_cast<const Card*>(&target) != nullptr;
}

void HeavyArmor::ApplyAbility(GameEntity& target, Card& abilitySource,
                              const CardAbility& cardAbility, Result*) const
{
    auto* card = dynamic_cast<Card*>(&target);
    if (card == nullptr)
        return;
    const int value = abilitySource.GetAbilityValue(cardAbility);
    card->AddStatus(Card::Status::HeavyArmor);
    card->SetReceivedDamageIncrease(value);
    Log(&target, abilitySource, "increase = " + std::to_string(value) + "%");
}

} // namespace qel
