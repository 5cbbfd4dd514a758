#pragma once

#include "rules/abilities/Ability.h"
#include "rules/board/CardLocation.h"

#include <boost/describe/class.hpp>

namespace qel {

class Card;

// Moves cards to the other line of their side. Aimed at a side's left table quarter by a
// Global slot it swaps that side's two lines whole (cards keep their slot indexes); aimed at a
// card it moves that card to the end of the other line and takes its taunt away.
class SwapLineAbility final : public Ability {
public:
    static constexpr AbilityKind StaticKind = AbilityKind::SwapLineAbility;
    SwapLineAbility() : Ability(StaticKind) {}

    // The other line of the card's line and the index the card would take there; false when
    // that line is full.
    static bool CanMoveCard(const Card& card, CardPosition& newPosition, int& newIndex);

    // False for a magic-immune card or one that cannot move; true otherwise.
    bool CanApplyTo(const GameEntity& target, const Card& abilitySource) const override;
    void ApplyAbility(GameEntity& target, Card& abilitySource, const CardAbility& cardAbility,
                      Result* result) const override;
};
BOOST_DESCRIBE_STRUCT(SwapLineAbility, (Ability), ())

} // namespace qel
