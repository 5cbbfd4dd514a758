/*
 * Registers the rules library's data types in one call: the card, mana pool, ability base and
 * condition types here, and the concrete ability kinds through RegisterAbilityKinds. A new
 * condition type belongs in this list, a new ability kind in the other.
 */
#include "rules/RulesDataTypes.h"

#include "foundation/data/DataObjectTypes.h"
#include "rules/abilities/Ability.h"
#include "rules/targeting/AbilityCondition.h"
#include "rules/abilities/AbilityKinds.h"
#include "rules/targeting/AttackAbilityCondition.h"
#include "rules/cards/CardDescription.h"
#include "rules/targeting/CardsInQuarterAbilityCondition.h"
#include "rules/targeting/HealthAbilityCondition.h"
#include "rules/board/ManaPoolData.h"

namespace qel {

void RegisterRulesDataTypes()
{
    DataObjectTypes::Register<CardDescription>("CardDescription");
    DataObjectTypes::Register<ManaPoolData>("ManaPoolData");
    // The base class has its own name besides those of its kinds.
    DataObjectTypes::Register<Ability>("Ability");
    DataObjectTypes::Register<AbilityCondition>("AbilityCondition");
    DataObjectTypes::Register<CardsInQuarterAbilityCondition>("CardsInQuarterAbilityCondition");
    DataObjectTypes::Register<AttackAbilityCondition>("AttackAbilityCondition");
    DataObjectTypes::Register<HealthAbilityCondition>("HealthAbilityCondition");
    RegisterAbilityKinds();
}

}  // namespace qel
