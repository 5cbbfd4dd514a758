#pragma once

#include "rules/abilities/Ability.h"

#include <boost/describe/class.hpp>

namespace qel {

// Base of the kinds that act on card targets only: the effect runs for a target that is a
// card and nothing happens for a hero, tower or table quarter. Whether such a target can be
// chosen at all stays each kind's CanApplyTo.
class CardTargetAbility : public Ability {
public:
    void ApplyAbility(GameEntity& target, Card& abilitySource, const CardAbility& cardAbility,
                      Result* result) const final;

protected:
    explicit CardTargetAbility(AbilityKind kind) : Ability(kind) {}

    // The effect on one card target; `result` as in ApplyAbility.
    virtual void ApplyToCard(Card& target, Card& abilitySource, const CardAbility& cardAbility,
                             Result* result) const = 0;
};
BOOST_DESCRIBE_STRUCT(CardTargetAbility, (Ability), ())

} // namespace qel
