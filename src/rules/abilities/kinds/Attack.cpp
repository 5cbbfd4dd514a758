/*
 * Resolves a card's own attack: whether it may hit a target, the exchange of damage, and the
 * record of it. CanApplyTo tests the attacker's present statuses, while
 * CheckFutureCantAttackStatuses gathers the same two restrictions from the card's description;
 * both end in CheckCantAttackStatuses. ApplyAbility reads the strike-back first, then damages
 * target and attacker in that order, updates the attacker's state and registers the outcome. It
 * does not repeat the CanApplyTo test, so that belongs before the call.
 */
#include "rules/abilities/kinds/Attack.h"

#include "rules/cards/Card.h"
#include "rules/abilities/CardAbility.h"
#include "rules/cards/CardDescription.h"
#include "rules/board/Hero.h"
#include "rules/abilities/kinds/StatusAbility.h"
#include "rules/board/TableEntity.h"
#include "rules/board/Tower.h"

namespace qel {

// Appends even when the target already has an entry; the getters below keep answering from the
// earlier one.
void Attack::AttackResult::Register(GameEntity* target, int damage, int receivedDamage)
{
    _attacks.push_back({target, damage, receivedDamage});
}

int Attack::AttackResult::GetDamageForTarget(const GameEntity* target) const
{
    for (const auto& attack : _attacks)
        if (attack.target == target)
            return attack.damage;
    return 0;
}

int Attack::AttackResult::GetReceivedDamageForTarget(const GameEntity* target) const
{
    for (const auto& attack : _attacks)
        if (attack.target == target)
            return attack.receivedDamage;
    return 0;
}

// Writes `damageType` on every path, so the value the caller passed in never survives.
int Attack::GetEntityReturnDamage(const GameEntity* entity, DamageType& damageType)
{
    if (const auto* hero = EntityAs<Hero>(entity)) {
        damageType = DamageType::Hero;
        return hero->Attack;
    }
    if (const auto* tower = EntityAs<Tower>(entity)) {
        damageType = DamageType::Tower;
        return tower->Attack;
    }
    if (const auto* card = EntityAs<Card>(entity)) {
        damageType = DamageType::Minion;
        return card->CurrentAttack();
    }
    damageType = DamageType::Undefined;
    return 0;
}

bool Attack::CheckCantAttackStatuses(const GameEntity* target, bool cantAttackMinion,
                                     bool cantAttackPlayer)
{
    if (cantAttackPlayer &&
        (EntityIs<Tower>(target) ||
         EntityIs<Hero>(target)))
        return false;
    if (cantAttackMinion && EntityIs<Card>(target))
        return false;
    // A table quarter gets here even with both restrictions set, so neither status keeps a card
    // from attacking it.
    return true;
}

bool Attack::CheckFutureCantAttackStatuses(const Card& card, const GameEntity* target)
{
    bool cantAttackMinion = false;
    bool cantAttackPlayer = false;
    // Without a description both flags stay false and the target passes.
    if (const CardDescription* description = card.Description()) {
        for (const CardAbility& slot : description->applyOnCast) {
            const qel::Ability* ability = slot.GetAbility();
            if (AbilityIs(ability, AbilityKind::CantAttackPlayer))
                cantAttackPlayer = true;
            if (AbilityIs(ability, AbilityKind::CantAttackMinion))
                cantAttackMinion = true;
        }
    }
    return CheckCantAttackStatuses(target, cantAttackMinion, cantAttackPlayer);
}

bool Attack::CanApplyTo(const GameEntity& target, const Card& abilitySource) const
{
    // An attack of 0 or less rules out every target, table quarters included.
    if (abilitySource.CurrentAttack() <= 0)
        return false;
    return CheckCantAttackStatuses(&target, abilitySource.HasStatus(Card::Status::CantAttackMinion),
                                   abilitySource.HasStatus(Card::Status::CantAttackPlayer));
}

void Attack::ApplyAbility(GameEntity& target, Card& abilitySource, const CardAbility&,
                          Result* result) const
{
    DamageType returnType = DamageType::Undefined;
    // Taken before the target is hit, so nothing the hit changes can alter the strike-back. For
    // example, an attacker with attack 3 against a card with attack 2 sends 3 to the target and
    // then receives 2, both as Minion damage.
    const int returnDamage = GetEntityReturnDamage(&target, returnType);

    // A table quarter has no health: it takes nothing and strikes nothing back.
    int damage = 0;
    int receivedDamage = 0;
    if (!EntityIs<TableEntity>(&target)) {
        damage = target.ReceiveDamage(abilitySource.CurrentAttack(), DamageType::Minion);
        receivedDamage = abilitySource.ReceiveDamage(returnDamage, returnType);
    }

    // Runs for a table quarter too: such an attack also takes away Initiative and counts as an
    // action in the round.
    abilitySource.RemoveStatus(Card::Status::Initiative);
    abilitySource.IncreaseActionsInRound();

    if (auto* record = OwnResult<AttackResult>(result))
        record->Register(&target, damage, receivedDamage);
    Log(&target, abilitySource);
}

std::shared_ptr<Ability::Result> Attack::CreateResult() const
{
    return std::make_shared<AttackResult>();
}

} // namespace qel
