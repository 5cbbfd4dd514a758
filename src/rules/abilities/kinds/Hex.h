#pragma once

#include "rules/abilities/CardTargetAbility.h"

#include <boost/describe/class.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qel {

class Card;
class CardDescription;

// Replaces a card by a new taunting card of `hexCardDescription` in exactly its slot. The
// replaced card leaves the board without dying; magic-immune cards cannot be hexed.
class Hex final : public CardTargetAbility {
public:
    static constexpr AbilityKind StaticKind = AbilityKind::Hex;
    Hex() : CardTargetAbility(StaticKind) {}

    class HexResult final : public Ability::Result {
    public:
        // Replaced card -> replacement, in the order of replacement; owned by the board.
        std::vector<std::pair<Card*, Card*>> hexedCards;
        // The replacement of `card`, or null.
        Card* GetReplacement(const Card* card) const;
    };

    bool CanApplyTo(const GameEntity& target, const Card& abilitySource) const override;
    void ApplyToCard(Card& target, Card& abilitySource, const CardAbility& cardAbility,
                     Result* result) const override;
    std::shared_ptr<Result> CreateResult() const override;
    void CollectReferences(std::vector<DataReference>& out) const override;

    // The one set in code, else the catalogue's; null when unknown.
    std::shared_ptr<const CardDescription> HexCardDescription() const;
    void SetHexCardDescription(std::shared_ptr<const CardDescription> description);

    std::string hexCardDescription; // unique kind of a CardDescription

private:
    std::shared_ptr<const CardDescription> _object;
};
BOOST_DESCRIBE_STRUCT(Hex, (CardTargetAbility), (hexCardDescription))

} // namespace qel
