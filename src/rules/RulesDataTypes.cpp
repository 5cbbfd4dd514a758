#include "rules/RulesDataTypes.h"

#include "foundation/DataObjectTypes.h"
#include "rules/Ability.h"
#include "rules/AbilityCondition.h"
#include "rules/AbilityKinds.h"
#include "rules/AttackAbilityCondition.h"
#include "rules/CardDescription.h"
#include "rules/CardsInQuarterAbilityCondition.h"
#include "rules/HealthAbilityCondition.h"
#include "rules/ManaPoolData.h"

namespace qel {

void RegisterRulesDataTypes()
{
    DataObjectTypes::Register<CardDescription>("CardDescription");
    DataObjectTypes::Register<ManaPoolData>("ManaPoolData");
    DataObjectTypes::Register<Ability>("Ability");
    DataObjectTypes::Register<AbilityCondition>("AbilityCondition");
    DataObjectTypes::Register<CardsInQuarterAbilityCondition>("CardsInQuarterAbilityCondition");
    DataObjectTypes::Register<AttackAbilityCondition>("AttackAbilityCondition");
    DataObjectTypes::Register<HealthAbilityCondition>("HealthAbilityCondition");
    RegisterAbilityKinds();
}

}  // namespace qel
