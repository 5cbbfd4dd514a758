#pragma once

#include "rules/abilities/CardTargetAbility.h"

#include <boost/describe/class.hpp>

namespace qel {

// Sets a card's rage attack (added while it is wounded) to the value.
class Rage final : public CardTargetAbility {
public:
    static constexpr AbilityKind StaticKind = AbilityKind::Rage;
    Rage() : CardTargetAbility(StaticKind) {}

    void ApplyToCard(Card& target, Card& abilitySource, const CardAbility& cardAbility,
                     Result* result) const override;
};
BOOST_DESCRIBE_STRUCT(Rage, (CardTargetAbility), ())

} // namespace qel
