#pragma once

#include "rules/abilities/Ability.h"

#include <boost/describe/class.hpp>

namespace qel {

// Gives a card heavy armour: no damage from heroes and towers, and the value in percent more
// damage from minions.
class HeavyArmor final : public Ability {
public:
    bool CanApplyTo(const GameEntity& target, const Card& abilitySource) const override;
    void ApplyAbility(GameEntity& target, Card& abilitySource, const CardAbility& cardAbility,
                      Result* result) const override;
};
BOOST_DESCRIBE_STRUCT(HeavyArmor, (Ability), ())

} // namespace qel
