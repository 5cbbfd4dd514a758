#pragma once

#include "rules/abilities/Ability.h"

#include <boost/describe/class.hpp>

namespace qel {

// Sets the number of attacks a card makes per round to the value.
class Windfury final : public Ability {
public:
    void ApplyAbility(GameEntity& target, Card& abilitySource, const CardAbility& cardAbility,
                      Result* result) const override;
};
BOOST_DESCRIBE_STRUCT(Windfury, (Ability), ())

} // namespace qel
