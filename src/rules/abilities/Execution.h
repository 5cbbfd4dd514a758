#pragma once

#include "rules/abilities/CardTargetAbility.h"

#include <boost/describe/class.hpp>

namespace qel {

// A card whose current health is at most the value starts dying; magic-immune cards cannot
// be targeted.
class Execution final : public CardTargetAbility {
public:
    static constexpr AbilityKind StaticKind = AbilityKind::Execution;
    Execution() : CardTargetAbility(StaticKind) {}

    bool CanApplyTo(const GameEntity& target, const Card& abilitySource) const override;
    void ApplyToCard(Card& target, Card& abilitySource, const CardAbility& cardAbility,
                     Result* result) const override;
};
BOOST_DESCRIBE_STRUCT(Execution, (CardTargetAbility), ())

} // namespace qel
