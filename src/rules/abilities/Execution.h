#pragma once

#include "rules/abilities/Ability.h"

#include <boost/describe/class.hpp>

namespace qel {

// A card whose current health is at most the value starts dying; magic-immune cards cannot
// be targeted.
class Execution final : public Ability {
public:
    bool CanApplyTo(const GameEntity& target, const Card& abilitySource) const override;
    void ApplyAbility(GameEntity& target, Card& abilitySource, const CardAbility& cardAbility,
                      Result* result) const override;
};
BOOST_DESCRIBE_STRUCT(Execution, (Ability), ())

} // namespace qel
