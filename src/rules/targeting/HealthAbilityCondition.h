#pragma once

#include "rules/targeting/AbilityCondition.h"

namespace qel {

// Compares a card's current health (not its maximum); anything that is not a card passes.
class HealthAbilityCondition final : public AbilityCondition {
public:
    bool CheckCondition(const GameEntity* target, const CardLocation* overrideLocation,
                        ConditionComparison conditionComparison,
                        int conditionValue) const override;
};
BOOST_DESCRIBE_STRUCT(HealthAbilityCondition, (AbilityCondition), ())

} // namespace qel
