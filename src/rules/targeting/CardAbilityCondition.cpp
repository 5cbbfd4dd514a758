/*
 * Ties a slot's configured condition to the object that judges it: CheckCondition looks the object
 * up, then hands it the stored comparison and value.
 */
#include "rules/targeting/CardAbilityCondition.h"

#include "foundation/data/DataObjectDatabase.h"

namespace qel {

const qel::AbilityCondition* CardAbilityCondition::AbilityCondition() const
{
    if (_object)
        return _object.get();
    return _catalogueCondition.Get(_abilityCondition);
}

void CardAbilityCondition::SetAbilityCondition(
    std::shared_ptr<const qel::AbilityCondition> condition)
{
    // The kind must be read before the move below, which leaves `condition` null; a null argument
    // clears the name together with the object.
    _abilityCondition = condition ? condition->uniqueKind : std::string();
    _object = std::move(condition);
}

bool CardAbilityCondition::CheckCondition(const GameEntity* target,
                                          const CardLocation* overrideLocation) const
{
    const qel::AbilityCondition* condition = AbilityCondition();
    if (!condition)
        return true;
    return condition->CheckCondition(target, overrideLocation, _conditionComparison,
                                     _conditionValue);
}

} // namespace qel
