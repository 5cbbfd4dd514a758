#include "rules/abilities/kinds/StatusAbility.h"

#include "rules/abilities/StatusAbilityResult.h"

namespace qel {

void StatusAbility::ApplyAbility(GameEntity& target, Card& abilitySource, const CardAbility&,
                                 Result* result) const
{
    auto* card = dynamic_cast<Card*>(&target);
    if (card == nullptr)
        return;
    card->AddStatus(_status);
    if (auto* record = dynamic_cast<StatusAbilityResult*>(result))
        record->Register(&target, _status);
    Log(&target, abilitySource);
}

std::unique_ptr<Ability::Result> StatusAbility::CreateResult() const
{
    return std::make_unique<StatusAbilityResult>();
}

} // namespace qel
