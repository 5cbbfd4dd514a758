/*
 * Reads the health from the card itself and leaves the verdict to CheckComparison.
 */
#include "rules/targeting/HealthAbilityCondition.h"

#include "rules/cards/Card.h"

namespace qel {

bool HealthAbilityCondition::CheckCondition(const GameEntity* target, const CardLocation*,
                                            ConditionComparison conditionComparison,
                                            int conditionValue) const
{
    const auto* card = EntityAs<Card>(target);
    // A null cast result means the health limit does not apply.
    if (!card)
        return true;
    return CheckComparison(conditionComparison, conditionValue, card->health);
}

} // namespace qel
