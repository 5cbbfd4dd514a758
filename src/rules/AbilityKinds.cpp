/*
 * Ties each concrete ability class to the text name it is registered under in DataObjectTypes.
 * Ability::KindName reads that name back for log lines, so the strings here are also what the logs
 * show. The list follows the order of the AbilityKind enum, leaving out Other. A new kind needs an
 * enumerator there and a line here.
 */
#include "rules/AbilityKinds.h"

#include "foundation/DataObjectTypes.h"
#include "rules/AbilityAttack.h"
#include "rules/Attack.h"
#include "rules/AuraAbility.h"
#include "rules/CombatHardening.h"
#include "rules/DrawXCards.h"
#include "rules/Equality.h"
#include "rules/Execution.h"
#include "rules/Heal.h"
#include "rules/HeavyArmor.h"
#include "rules/Hex.h"
#include "rules/Invoke.h"
#include "rules/Rage.h"
#include "rules/StatusAbility.h"
#include "rules/Summon.h"
#include "rules/SwapLineAbility.h"
#include "rules/UpdateAttack.h"
#include "rules/UpdateMaxHealth.h"
#include "rules/WeakenAttack.h"
#include "rules/WeakenMaxHealth.h"
#include "rules/Windfury.h"

namespace qel {

void RegisterAbilityKinds()
{
    // Attack, like Invoke below, is a kind that AbilityExecutor still performs when its source
    // card is silenced.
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
    DataObjectTypes::Register<CombatHardening>("CombatHardening");

    DataObjectTypes::Register<DivineShield>("DivineShield");
    // The text has to match the class name as spelled, since KindName returns it unchanged.
    DataObjectTypes::Register<Tount>("Tount");
    DataObjectTypes::Register<Enrage>("Enrage");
    DataObjectTypes::Register<Initiative>("Initiative");
    DataObjectTypes::Register<Silence>("Silence");
    DataObjectTypes::Register<MagicImmune>("MagicImmune");
    DataObjectTypes::Register<CantAttackMinion>("CantAttackMinion");
    DataObjectTypes::Register<CantAttackPlayer>("CantAttackPlayer");

    // These four are the kinds for which IsAuraKind returns true; another aura also needs a case
    // there, because its default is false.
    DataObjectTypes::Register<BonusAttackAura>("BonusAttackAura");
    DataObjectTypes::Register<BonusHealthAura>("BonusHealthAura");
    DataObjectTypes::Register<ReduceManaCostAura>("ReduceManaCostAura");
    DataObjectTypes::Register<DelayedAttacksAura>("DelayedAttacksAura");

    DataObjectTypes::Register<Summon>("Summon");
    DataObjectTypes::Register<Invoke>("Invoke");
    DataObjectTypes::Register<Hex>("Hex");
    DataObjectTypes::Register<SwapLineAbility>("SwapLineAbility");
    // Acts on heroes only; for another target its ApplyAbility returns without drawing.
    DataObjectTypes::Register<DrawXCards>("DrawXCards");
}

} // namespace qel
