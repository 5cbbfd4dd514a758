#pragma once

#include "rules/abilities/Ability.h"

#include <boost/describe/class.hpp>

namespace qel {

// Adds the value to a card's permanent attack bonus.
class UpdateAttack final : public Ability {
public:
    void ApplyAbility(GameEntity& target, Card& abilitySource, const CardAbility& cardAbility,
                      Result* result) const override;
    std::unique_ptr<Result> CreateResult() const override;
};
BOOST_DESCRIBE_STRUCT(UpdateAttack, (Ability), ())

} // namespace qel
