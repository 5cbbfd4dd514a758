#pragma once

#include "foundation/data/CatalogueRef.h"
#include "rules/targeting/AbilityCondition.h"

#include <boost/describe/class.hpp>

#include <memory>
#include <string>

namespace qel {

// One configured condition of a slot. `_abilityCondition` is the unique kind of the authored
// condition; code and tests may instead give the object itself.
struct CardAbilityCondition {
    std::string _abilityCondition;
    int _conditionValue = 0;
    qel::AbilityCondition::ConditionComparison _conditionComparison =
        qel::AbilityCondition::ConditionComparison::greater;

    // The condition object: the one set in code, else the catalogue's; null when unknown.
    const qel::AbilityCondition* AbilityCondition() const;
    void SetAbilityCondition(std::shared_ptr<const qel::AbilityCondition> condition);
    // Caches the catalogue's condition object (see CatalogueRef).
    void ResolveReferences() const { _catalogueCondition.Resolve(_abilityCondition); }
    int ConditionValue() const { return _conditionValue; }
    qel::AbilityCondition::ConditionComparison ConditionComparison() const
    {
        return _conditionComparison;
    }

    // An unknown condition object lets the target pass (as the default condition does).
    bool CheckCondition(const GameEntity* target, const CardLocation* overrideLocation) const;

private:
    std::shared_ptr<const qel::AbilityCondition> _object;
    CatalogueRef<qel::AbilityCondition> _catalogueCondition;
};
BOOST_DESCRIBE_STRUCT(CardAbilityCondition, (),
                      (_abilityCondition, _conditionValue, _conditionComparison))

} // namespace qel
