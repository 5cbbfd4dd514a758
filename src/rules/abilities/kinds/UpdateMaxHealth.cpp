#include "rules/abilities/kinds/UpdateMaxHealth.h"

#include "rules/abilities/BonusStatsResult.h"
#include "rules/cards/Card.h"

#include <string>

namespace qel {

void UpdateMaxHealth::ApplyAbility(GameEntity& target, Card& abilitySource,
                                   const CardAbility& cardAbility, Result* result) const
{
    auto* card = dynamic_cast<Card*>(&target);
    if (card == nullptr)
        return;
    const int value = abilitySource.GetAbilityValue(cardAbility);
    card->AddToBonusHealth(value);
    if (auto* record = dynamic_cast<BonusStatsResult*>(result))
        record->RegisterBonusHealth(&target, value);
    Log(&target, abilitySource, "bonusMaxHealth = " + std::to_string(value));
}

std::unique_ptr<Ability::Result> UpdateMaxHealth::CreateResult() const
{
    return std::make_unique<BonusStatsResult>();
}

} // namespace qel
