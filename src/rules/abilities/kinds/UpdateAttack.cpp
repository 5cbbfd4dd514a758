#include "rules/abilities/kinds/UpdateAttack.h"

#include "rules/abilities/BonusStatsResult.h"
#include "rules/cards/Card.h"

#include <string>

namespace qel {

void UpdateAttack::ApplyAbility(GameEntity& target, Card& abilitySource,
                                const CardAbility& cardAbility, Result* result) const
{
    auto* card = dynamic_cast<Card*>(&target);
    if (card == nullptr)
        return;
    const int value = abilitySource.GetAbilityValue(cardAbility);
    card->AddToBonusAttack(value);
    if (auto* record = dynamic_cast<BonusStatsResult*>(result))
        record->RegisterBonusDamage(&target, value);
    Log(&target, abilitySource, "bonusAttack = " + std::to_string(value));
}

std::unique_ptr<Ability::Result> UpdateAttack::CreateResult() const
{
    return std::make_unique<BonusStatsResult>();
}

} // namespace qel
