/*
 * Joins a slot's conditions with a logical and, asking them in list order and stopping at the
 * first that fails.
 */
#include "rules/targeting/ConditionFilter.h"

namespace qel {

bool ConditionFilter::CheckTarget(const GameEntity* target,
                                  const CardLocation* overrideLocation) const
{
    for (const CardAbilityCondition& condition : _abilityConditions)
        if (!condition.CheckCondition(target, overrideLocation))
            return false;
    return true;
}

} // namespace qel
