#pragma once

#include "rules/targeting/AbilityCondition.h"

namespace qel {

// Compares the number of alive table cards on a line: at the override location's line when
// given, else at the target's own line without the target itself.
class CardsInQuarterAbilityCondition final : public AbilityCondition {
public:
    bool CheckCondition(const GameEntity* target, const CardLocation* overrideLocation,
                        ConditionComparison conditionComparison,
                        int conditionValue) const override;
};
BOOST_DESCRIBE_STRUCT(CardsInQuarterAbilityCondition, (AbilityCondition), ())

} // namespace qel
