/*
 * Gives a card the status fixed at construction and notes it in the result.
 */
#include "rules/abilities/kinds/StatusAbility.h"

#include "rules/abilities/StatusAbilityResult.h"

namespace qel {

void StatusAbility::ApplyToCard(Card& target, Card& abilitySource, const CardAbility&,
                                Result* result) const
{
    target.AddStatus(_status);
    // Without a matching result the status is still set, just not recorded.
    if (auto* record = OwnResult<StatusAbilityResult>(result))
        record->Register(&target, _status);
    Log(&target, abilitySource);
}

std::shared_ptr<Ability::Result> StatusAbility::CreateResult() const
{
    return std::make_shared<StatusAbilityResult>();
}

} // namespace qel
