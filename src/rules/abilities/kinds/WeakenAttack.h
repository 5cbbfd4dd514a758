#pragma once

#include "rules/abilities/Ability.h"

#include <boost/describe/class.hpp>

namespace qel {

// Replaces a card's base attack by the value (a negative value counts as 0) and drops its
// attack bonuses.
class WeakenAttack final : public Ability {
public:
    bool CanApplyTo(const GameEntity& target, const Card& abilitySource) const override;
    void ApplyAbility(GameEntity& target, Card& abilitySource, const CardAbility& cardAbility,
                      Result* result) const override;
};
BOOST_DESCRIBE_STRUCT(WeakenAttack, (Ability), ())

} // namespace qel
