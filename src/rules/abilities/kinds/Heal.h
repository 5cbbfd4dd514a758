#pragma once

#include "rules/abilities/Ability.h"

#include <boost/describe/class.hpp>

#include <vector>

namespace qel {

// Heals heroes, towers and cards by the value, each capped at its maximum.
class Heal final : public Ability {
public:
    static constexpr AbilityKind StaticKind = AbilityKind::Heal;
    Heal() : Ability(StaticKind) {}

    struct SingleHealResult {
        GameEntity* target = nullptr; // owned by the board
        int heal = 0;
    };

    class HealResult final : public Ability::Result {
    public:
        void Register(GameEntity* target, int heal);
        // The first entry's heal for that target (by identity); 0 when it has none.
        int GetHealForTarget(const GameEntity* target) const;
        const std::vector<SingleHealResult>& Attacks() const { return _attacks; }

    private:
        std::vector<SingleHealResult> _attacks;
    };

    void ApplyAbility(GameEntity& target, Card& abilitySource, const CardAbility& cardAbility,
                      Result* result) const override;
    std::shared_ptr<Result> CreateResult() const override;
};
BOOST_DESCRIBE_STRUCT(Heal, (Ability), ())

} // namespace qel
