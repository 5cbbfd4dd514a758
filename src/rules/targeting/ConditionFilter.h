#pragma once

#include "rules/targeting/CardAbilityCondition.h"

#include <boost/describe/class.hpp>

#include <vector>

namespace qel {

// The conditions every gathered target of a slot must meet; an absent or empty list passes all.
struct ConditionFilter {
    std::vector<CardAbilityCondition> _abilityConditions;

    const std::vector<CardAbilityCondition>& AbilityConditions() const
    {
        return _abilityConditions;
    }
    bool CheckTarget(const GameEntity* target, const CardLocation* overrideLocation) const;
};
BOOST_DESCRIBE_STRUCT(ConditionFilter, (), (_abilityConditions))

} // namespace qel
