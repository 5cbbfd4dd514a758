#pragma once

#include "rules/abilities/CardTargetAbility.h"

#include <boost/describe/class.hpp>

namespace qel {

// Sets the number of attacks a card makes per round to the value.
class Windfury final : public CardTargetAbility {
public:
    static constexpr AbilityKind StaticKind = AbilityKind::Windfury;
    Windfury() : CardTargetAbility(StaticKind) {}

    void ApplyToCard(Card& target, Card& abilitySource, const CardAbility& cardAbility,
                     Result* result) const override;
};
BOOST_DESCRIBE_STRUCT(Windfury, (CardTargetAbility), ())

} // namespace qel
