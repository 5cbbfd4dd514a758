#pragma once

#include "rules/abilities/Ability.h"

#include <boost/describe/class.hpp>

namespace qel {

// Shares the targets' total health out evenly (a tower takes at most its maximum), weakest
// first. Records the changes in a HealthUpdateResult.
class Equality final : public Ability {
public:
    static constexpr AbilityKind StaticKind = AbilityKind::Equality;
    Equality() : Ability(StaticKind) {}

    // Sorts `targets` in place by ascending health (equal healths keep their gathered order).
    std::shared_ptr<Result> ApplyTo(std::vector<GameEntity*>& targets, Card& abilitySource,
                                    const CardAbility& cardAbility) const override;
    // False for a destroyed tower.
    bool CanApplyTo(const GameEntity& target, const Card& abilitySource) const override;
};
BOOST_DESCRIBE_STRUCT(Equality, (Ability), ())

} // namespace qel
