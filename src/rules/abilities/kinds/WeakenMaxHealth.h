#pragma once

#include "rules/abilities/Ability.h"

#include <boost/describe/class.hpp>

namespace qel {

// Replaces a card's maximum health by the value (at least 1) and drops its health bonus.
class WeakenMaxHealth final : public Ability {
public:
    bool CanApplyTo(const GameEntity& target, const Card& abilitySource) const override;
    void ApplyAbility(GameEntity& target, Card& abilitySource, const CardAbility& cardAbility,
                      Result* result) const override;
};
BOOST_DESCRIBE_STRUCT(WeakenMaxHealth, (Ability), ())

} // namespace qel
