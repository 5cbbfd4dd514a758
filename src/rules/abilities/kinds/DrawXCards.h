#pragma once

#include "rules/abilities/Ability.h"

#include <boost/describe/class.hpp>

#include <vector>

namespace qel {

class Card;

// Draws up to the value of cards from a target hero's deck into its hand (the hand stops at
// four). Other targets are left alone.
class DrawXCards final : public Ability {
public:
    static constexpr AbilityKind StaticKind = AbilityKind::DrawXCards;
    DrawXCards() : Ability(StaticKind) {}

    class DrawCardsResult final : public Ability::Result {
    public:
        void AddCard(Card* card) { _cards.push_back(card); }
        // In drawing order; owned by the board.
        const std::vector<Card*>& Cards() const { return _cards; }

    private:
        std::vector<Card*> _cards;
    };

    void ApplyAbility(GameEntity& target, Card& abilitySource, const CardAbility& cardAbility,
                      Result* result) const override;
    std::shared_ptr<Result> CreateResult() const override;
};
BOOST_DESCRIBE_STRUCT(DrawXCards, (Ability), ())

} // namespace qel
