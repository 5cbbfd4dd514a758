#pragma once

#include "rules/abilities/Ability.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qel {

class Board;
class Card;
class CardDescription;
class Hero;
class TableEntity;

// Puts new cards of the given descriptions on the line of the target table quarter (or, when
// that line is full, on the other line of the side); each is a summoned card of the source's
// owner whose on-cast slots run with no target and which attacks at once during its owner's
// turn unless it attacks only at turn end.
class Summon final : public Ability {
public:
    static constexpr AbilityKind StaticKind = AbilityKind::Summon;
    Summon() : Ability(StaticKind) {}

    class SummonResult final : public Ability::Result {
    public:
        Card* summon = nullptr; // the last card summoned; owned by the board
    };

    void ApplyAbility(GameEntity& target, Card& abilitySource, const CardAbility& cardAbility,
                      Result* result) const override;
    std::shared_ptr<Result> CreateResult() const override;
    void CollectReferences(std::vector<DataReference>& out) const override;
    // Keeps the catalogue's descriptions for `summonDescriptions`, read while this catalogue
    // is current.
    void ResolveReferences() const override;

    // The descriptions: those set in code, else the catalogue's for `summonDescriptions`
    // (unknown ids are left out).
    std::vector<std::shared_ptr<const CardDescription>> SummonDescriptions() const;
    void SetSummonDescriptions(std::vector<std::shared_ptr<const CardDescription>> descriptions);

    std::vector<std::string> summonDescriptions; // unique kinds of CardDescription, in order

private:
    // One summoned card on the target quarter's side (or the other line when it is full).
    void SummonOne(const CardDescription& description, GameEntity& target, Card& abilitySource,
                   TableEntity& quarter, Board& board, Hero& owner, SummonResult* record) const;

    std::vector<std::shared_ptr<const CardDescription>> _objects;
    // The catalogue's descriptions (unknown ids left out), owned by the catalogue of
    // generation `_catalogueGeneration` (0: never resolved).
    mutable std::vector<const CardDescription*> _catalogueObjects;
    mutable std::uint64_t _catalogueGeneration = 0;
};
BOOST_DESCRIBE_STRUCT(Summon, (Ability), (summonDescriptions))

} // namespace qel
