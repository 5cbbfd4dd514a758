#pragma once

#include "rules/abilities/Ability.h"

#include <boost/describe/class.hpp>

namespace qel {

// Sets a card's rage attack (added while it is wounded) to the value.
class Rage final : public Ability {
public:
    void ApplyAbility(GameEntity& target, Card& abilitySource, const CardAbility& cardAbility,
                      Result* result) const override;
};
BOOST_DESCRIBE_STRUCT(Rage, (Ability), ())

} // namespace qel
