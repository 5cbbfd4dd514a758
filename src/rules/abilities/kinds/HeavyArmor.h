#pragma once

#include "rules/abilities/CardTargetAbility.h"

#include <boost/describe/class.hpp>

namespace qel {

// Gives a card heavy armour: no damage from heroes and towers, and the value in percent more
// damage from minions.
class HeavyArmor final : public CardTargetAbility {
public:
    static constexpr AbilityKind StaticKind = AbilityKind::HeavyArmor;
    HeavyArmor() : CardTargetAbility(StaticKind) {}

    bool CanApplyTo(const GameEntity& target, const Card& abilitySource) const override;
    void ApplyToCard(Card& target, Card& abilitySource, const CardAbility& cardAbility,
                     Result* result) const override;
};
BOOST_DESCRIBE_STRUCT(HeavyArmor, (CardTargetAbility), ())

} // namespace qel
