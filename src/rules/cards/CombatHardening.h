#pragma once

#include "rules/abilities/CardTargetAbility.h"
#include "rules/abilities/IStartingBonusesAbility.h"

#include <boost/describe/class.hpp>

namespace qel {

// Bonuses that grow with the source card's earlier uses in the battle: the plain value times
// the uses, on attack and health (given to the target) and on mana cost (applied wherever the
// cost is read, through AbilityHelper).
class CombatHardening final : public CardTargetAbility, public IStartingBonusesAbility {
public:
    static constexpr AbilityKind StaticKind = AbilityKind::CombatHardening;
    CombatHardening() : CardTargetAbility(StaticKind) {}

    void ApplyToCard(Card& target, Card& abilitySource, const CardAbility& cardAbility,
                     Result* result) const override;
    std::shared_ptr<Result> CreateResult() const override;

    const IStartingBonusesAbility* StartingBonuses() const override { return this; }
    int CalcAttackBonus(const Card& card, int abilityValue) const override;
    int CalcHealthBonus(const Card& card, int abilityValue) const override;
    int CalcManaCostBonus(const Card& card, int abilityValue) const override;

    bool applyOnAttack = false;
    bool applyOnHealth = false;
    bool applyOnMana = false;
};
BOOST_DESCRIBE_STRUCT(CombatHardening, (CardTargetAbility), (applyOnAttack, applyOnHealth, applyOnMana))

} // namespace qel
