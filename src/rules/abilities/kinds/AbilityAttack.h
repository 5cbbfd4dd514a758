#pragma once

#include "rules/abilities/Ability.h"

#include <boost/describe/class.hpp>

namespace qel {

// Damage from an ability: the value, as Ability damage while the source is in the hand, else
// MinionAbility. Magic-immune cards are left alone. Records in an Attack::AttackResult.
class AbilityAttack final : public Ability {
public:
    static constexpr AbilityKind StaticKind = AbilityKind::AbilityAttack;
    AbilityAttack() : Ability(StaticKind) {}

    void ApplyAbility(GameEntity& target, Card& abilitySource, const CardAbility& cardAbility,
                      Result* result) const override;
    std::shared_ptr<Result> CreateResult() const override;
};
BOOST_DESCRIBE_STRUCT(AbilityAttack, (Ability), ())

} // namespace qel
