#pragma once

#include "rules/abilities/Ability.h"
#include "rules/cards/Aura.h"

#include <boost/describe/class.hpp>

#include <optional>

namespace qel {

// Creates an aura carried by the target card (which must stand on a table line), held by the
// aura manager of the target's owner. The kinds below fix the aura type.
class AuraAbility : public Ability {
public:
    class AuraResult final : public Ability::Result {
    public:
        std::optional<qel::Aura> aura;
    };

    bool CanApplyTo(const GameEntity& target, const Card& abilitySource) const override;
    void ApplyAbility(GameEntity& target, Card& abilitySource, const CardAbility& cardAbility,
                      Result* result) const override;
    std::shared_ptr<Result> CreateResult() const override;

    // Logs the kind's message, then adds the aura to the target owner's manager.
    virtual qel::Aura CreateAura(GameEntity& target, Card& abilitySource, int value) const = 0;

protected:
    explicit AuraAbility(AbilityKind kind) : Ability(kind) {}
};
BOOST_DESCRIBE_STRUCT(AuraAbility, (Ability), ())

class BonusAttackAura final : public AuraAbility {
public:
    static constexpr AbilityKind StaticKind = AbilityKind::BonusAttackAura;
    BonusAttackAura() : AuraAbility(StaticKind) {}

    qel::Aura CreateAura(GameEntity& target, Card& abilitySource, int value) const override;
};
BOOST_DESCRIBE_STRUCT(BonusAttackAura, (AuraAbility), ())

class BonusHealthAura final : public AuraAbility {
public:
    static constexpr AbilityKind StaticKind = AbilityKind::BonusHealthAura;
    BonusHealthAura() : AuraAbility(StaticKind) {}

    qel::Aura CreateAura(GameEntity& target, Card& abilitySource, int value) const override;
};
BOOST_DESCRIBE_STRUCT(BonusHealthAura, (AuraAbility), ())

class ReduceManaCostAura final : public AuraAbility {
public:
    static constexpr AbilityKind StaticKind = AbilityKind::ReduceManaCostAura;
    ReduceManaCostAura() : AuraAbility(StaticKind) {}

    qel::Aura CreateAura(GameEntity& target, Card& abilitySource, int value) const override;
};
BOOST_DESCRIBE_STRUCT(ReduceManaCostAura, (AuraAbility), ())

class DelayedAttacksAura final : public AuraAbility {
public:
    static constexpr AbilityKind StaticKind = AbilityKind::DelayedAttacksAura;
    DelayedAttacksAura() : AuraAbility(StaticKind) {}

    qel::Aura CreateAura(GameEntity& target, Card& abilitySource, int value) const override;
};
BOOST_DESCRIBE_STRUCT(DelayedAttacksAura, (AuraAbility), ())

} // namespace qel
