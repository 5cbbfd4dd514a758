#pragma once

#include "rules/abilities/CardTargetAbility.h"

#include <boost/describe/class.hpp>

namespace qel {

// Replaces a card's base attack by the value (a negative value counts as 0) and drops its
// attack bonuses.
class WeakenAttack final : public CardTargetAbility {
public:
    static constexpr AbilityKind StaticKind = AbilityKind::WeakenAttack;
    WeakenAttack() : CardTargetAbility(StaticKind) {}

    bool CanApplyTo(const GameEntity& target, const Card& abilitySource) const override;
    void ApplyToCard(Card& target, Card& abilitySource, const CardAbility& cardAbility,
                     Result* result) const override;
};
BOOST_DESCRIBE_STRUCT(WeakenAttack, (CardTargetAbility), ())

} // namespace qel
