#pragma once

#include "rules/abilities/Ability.h"

#include <boost/describe/class.hpp>

namespace qel {

// The on-cast slot that places a creature being played at the end of the chosen line of its
// own side. Performed also by a silenced card.
class Invoke final : public Ability {
public:
    static constexpr AbilityKind StaticKind = AbilityKind::Invoke;
    Invoke() : Ability(StaticKind) {}

    // The target is a table quarter whose line has room.
    bool CanApplyTo(const GameEntity& target, const Card& abilitySource) const override;
    void ApplyAbility(GameEntity& target, Card& abilitySource, const CardAbility& cardAbility,
                      Result* result) const override;
};
BOOST_DESCRIBE_STRUCT(Invoke, (Ability), ())

} // namespace qel
