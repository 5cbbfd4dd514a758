/*
 * Turns an ability's value into an aura on a target that stands on the table. ApplyAbility
 * computes the value once and passes it to the kind's CreateAura, which logs its message and calls
 * AddTo with the kind's aura type. AddTo finds the manager through the target's hero, not the
 * source's, so the side of the carrier holds the aura. The created aura is also kept in the
 * AuraResult.
 */
#include "rules/abilities/kinds/AuraAbility.h"

#include "rules/board/Board.h"
#include "rules/cards/AurasManager.h"
#include "rules/cards/Card.h"
#include "rules/board/Hero.h"

#include <stdexcept>
#include <string>

namespace qel {
namespace {

Aura AddTo(GameEntity& target, AuraType type, int value)
{
    Hero* owner = target.GetHero();
    AurasManager* auras = owner != nullptr ? owner->GetAurasManager() : nullptr;
    // Covers both a target without a hero and a hero without a manager; the exception leaves
    // ApplyAbility before the record is filled.
    if (auras == nullptr)
        throw std::logic_error("An aura needs a carrier whose side has an aura manager");
    return auras->AddAura(type, target, value);
}

} // namespace

bool AuraAbility::CanApplyTo(const GameEntity& target, const Card&) const
{
    return target.Location().CheckPosition(CardPosition::TableAny);
}

void AuraAbility::ApplyAbility(GameEntity& target, Card& abilitySource,
                               const CardAbility& cardAbility, Result* result) const
{
    Aura aura = CreateAura(target, abilitySource, abilitySource.GetAbilityValue(cardAbility));
    // The record has room for one aura, so applying again with the same record replaces the
    // earlier one.
    if (auto* record = OwnResult<AuraResult>(result))
        record->aura = aura;
}

std::shared_ptr<Ability::Result> AuraAbility::CreateResult() const
{
    return std::make_shared<AuraResult>();
}

Aura BonusAttackAura::CreateAura(GameEntity& target, Card& abilitySource, int value) const
{
    if (Board::IsLogged(qel::Log::Severity::Debug))
        Log(&target, abilitySource, "bonus attack = " + std::to_string(value));
    return AddTo(target, AuraType::attack_bonus, value);
}

Aura BonusHealthAura::CreateAura(GameEntity& target, Card& abilitySource, int value) const
{
    if (Board::IsLogged(qel::Log::Severity::Debug))
        Log(&target, abilitySource, "bonus health = " + std::to_string(value));
    return AddTo(target, AuraType::health_bonus, value);
}

Aura ReduceManaCostAura::CreateAura(GameEntity& target, Card& abilitySource, int value) const
{
    if (Board::IsLogged(qel::Log::Severity::Debug))
        Log(&target, abilitySource, "reduceManaCost = " + std::to_string(value));
    return AddTo(target, AuraType::mana_cost_reduce, value);
}

Aura DelayedAttacksAura::CreateAura(GameEntity& target, Card& abilitySource, int value) const
{
    // The text is fixed, so there is no string to build and no severity check in front, unlike in
    // the other kinds.
    Log(&target, abilitySource, "attacks only on turn end");
    return AddTo(target, AuraType::delayed_attacks, value);
}

} // namespace qel
