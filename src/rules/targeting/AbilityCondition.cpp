/*
 * Holds what the concrete conditions share: a check that lets every target pass, and the
 * comparison of a measured number with the configured one.
 */
#include "rules/targeting/AbilityCondition.h"

namespace qel {

bool AbilityCondition::CheckCondition(const GameEntity*, const CardLocation*,
                                      ConditionComparison, int) const
{
    return true;
}

bool AbilityCondition::CheckComparison(ConditionComparison conditionComparison,
                                       int conditionValue, int value)
{
    switch (conditionComparison) {
    case ConditionComparison::greater:
        return value > conditionValue;
    case ConditionComparison::less:
        return value < conditionValue;
    case ConditionComparison::equal:
        return value == conditionValue;
    }
    // Reached only by a number outside the enumeration; such a comparison restricts nothing.
    return true;
}

} // namespace qel
