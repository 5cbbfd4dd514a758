#pragma once

#include "rules/targeting/AbilityCondition.h"

namespace qel {

// Compares a card's current attack; anything that is not a card passes.
class AttackAbilityCondition final : public AbilityCondition {
public:
    bool CheckCondition(const GameEntity* target, const CardLocation* overrideLocation,
                        ConditionComparison conditionComparison,
                        int conditionValue) const override;
};
BOOST_DESCRIBE_STRUCT(AttackAbilityCondition, (AbilityCondition), ())

} // namespace qel
