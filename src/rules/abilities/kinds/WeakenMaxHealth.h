#pragma once

#include "rules/abilities/CardTargetAbility.h"

#include <boost/describe/class.hpp>

namespace qel {

// Replaces a card's maximum health by the value (at least 1) and drops its health bonus.
class WeakenMaxHealth final : public CardTargetAbility {
public:
    static constexpr AbilityKind StaticKind = AbilityKind::WeakenMaxHealth;
    WeakenMaxHealth() : CardTargetAbility(StaticKind) {}

    bool CanApplyTo(const GameEntity& target, const Card& abilitySource) const override;
    void ApplyToCard(Card& target, Card& abilitySource, const CardAbility& cardAbility,
                     Result* result) const override;
};
BOOST_DESCRIBE_STRUCT(WeakenMaxHealth, (CardTargetAbility), ())

} // namespace qel
