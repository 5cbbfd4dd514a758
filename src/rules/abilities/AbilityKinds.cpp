/*
 * Ties each ability class to the string that authored data uses for it, with one
 * DataObjectTypes::Register call per class. The string is typed by hand next to the class, so the
 * compiler does not check that the two agree. A new kind needs its header and a line here before
 * data can name it, and renaming a class must leave its string alone unless the data changes too.
 */
#include "rules/abilities/AbilityKinds.h"

#include "foundation/data/DataObjectTypes.h"
#include "rules/abilities/kinds/AbilityAttack.h"
#include "rules/abilities/kinds/Attack.h"
#include "rules/abilities/kinds/AuraAbility.h"
#include "rules/cards/CombatHardening.h"
#include "rules/abilities/kinds/DrawXCards.h"
#include "rules/abilities/kinds/Equality.h"
#include "rules/abilities/Execution.h"
#include "rules/abilities/kinds/Heal.h"
#include "rules/abilities/kinds/HeavyArmor.h"
#include "rules/abilities/kinds/Hex.h"
#include "rules/abilities/kinds/Invoke.h"
#include "rules/abilities/kinds/Rage.h"
#include "rules/abilities/kinds/StatusAbility.h"
#include "rules/abilities/kinds/Summon.h"
#include "rules/abilities/kinds/SwapLineAbility.h"
#include "rules/abilities/kinds/UpdateAttack.h"
#include "rules/abilities/kinds/UpdateMaxHealth.h"
#include "rules/abilities/kinds/WeakenAttack.h"
#include "rules/abilities/kinds/WeakenMaxHealth.h"
#include "rules/abilities/kinds/Windfury.h"

namespace qel {

void RegisterAbilityKinds()
{
    // Attack and AbilityAttack are separate names with separate rules: as AbilityExecutor declares
    // its silence rule, a silenced card still runs an "Attack" slot but skips an "AbilityAttack"
    // one.
    DataObjectTypes::Register<Attack>("Attack");
    DataObjectTypes::Register<AbilityAttack>("AbilityAttack");
    DataObjectTypes::Register<Heal>("Heal");
    DataObjectTypes::Register<Equality>("Equality");
    DataObjectTypes::Register<Execution>("Execution");
    DataObjectTypes::Register<Rage>("Rage");
    DataObjectTypes::Register<HeavyArmor>("HeavyArmor");
    DataObjectTypes::Register<Windfury>("Windfury");
    DataObjectTypes::Register<UpdateAttack>("UpdateAttack");
    DataObjectTypes::Register<UpdateMaxHealth>("UpdateMaxHealth");
    DataObjectTypes::Register<WeakenAttack>("WeakenAttack");
    DataObjectTypes::Register<WeakenMaxHealth>("WeakenMaxHealth");
    // Declared under rules/cards rather than with the other kinds, but a slot names it in the same
    // way, so it is registered here too.
    DataObjectTypes::Register<CombatHardening>("CombatHardening");

    // These eight have no header named after them in the includes above. Data must match each
    // string letter for letter, "Tount" included.
    DataObjectTypes::Register<DivineShield>("DivineShield");
    DataObjectTypes::Register<Tount>("Tount");
    DataObjectTypes::Register<Enrage>("Enrage");
    DataObjectTypes::Register<Initiative>("Initiative");
    DataObjectTypes::Register<Silence>("Silence");
    DataObjectTypes::Register<MagicImmune>("MagicImmune");
    DataObjectTypes::Register<CantAttackMinion>("CantAttackMinion");
    DataObjectTypes::Register<CantAttackPlayer>("CantAttackPlayer");

    DataObjectTypes::Register<BonusAttackAura>("BonusAttackAura");
    DataObjectTypes::Register<BonusHealthAura>("BonusHealthAura");
    DataObjectTypes::Register<ReduceManaCostAura>("ReduceManaCostAura");
    DataObjectTypes::Register<DelayedAttacksAura>("DelayedAttacksAura");

    DataObjectTypes::Register<Summon>("Summon");
    DataObjectTypes::Register<Invoke>("Invoke");
    DataObjectTypes::Register<Hex>("Hex");
    DataObjectTypes::Register<SwapLineAbility>("SwapLineAbility");
    DataObjectTypes::Register<DrawXCards>("DrawXCards");
}

} // namespace qel
