/*
 * Derives each bonus from one product, the ability value times the source card's use count,
 * switched on by a flag per stat. ApplyToCard adds attack and health to the target and notes them
 * in the result made by CreateResult, while a mana bonus is only logged there.
 */
#include "rules/cards/CombatHardening.h"

#include "rules/abilities/BonusStatsResult.h"
#include "rules/cards/Card.h"
#include "rules/abilities/CardAbility.h"

#include <string>

namespace qel {

void CombatHardening::ApplyToCard(Card& target, Card& abilitySource,
                                  const CardAbility& cardAbility, Result* result) const
{
    // The record may be null; the target's stats change all the same.
    auto* record = OwnResult<BonusStatsResult>(result);
    const int value = cardAbility.Value;

    // The uses are those of the source, not of the target. A value of 2 after 3 uses gives 6; with
    // no uses the product is 0, and nothing is added, recorded or logged.
    const int attackBonus = CalcAttackBonus(abilitySource, value);
    if (attackBonus > 0) {
        target.AddToBonusAttack(attackBonus);
        if (record != nullptr)
            record->RegisterBonusDamage(&target, attackBonus);
        Log(&target, abilitySource, "bonus attack = " + std::to_string(attackBonus));
    }
    const int healthBonus = CalcHealthBonus(abilitySource, value);
    if (healthBonus > 0) {
        target.AddToBonusHealth(healthBonus);
        if (record != nullptr)
            record->RegisterBonusHealth(&target, healthBonus);
        Log(&target, abilitySource, "bonus health = " + std::to_string(healthBonus));
    }
    // The reduction itself is applied wherever the cost is read.
    const int manaBonus = CalcManaCostBonus(abilitySource, value);
    // Unlike the two tests above, this one lets a negative value through to the log.
    if (manaBonus != 0)
        Log(&target, abilitySource, "bonus mana cost = " + std::to_string(manaBonus));
}

std::shared_ptr<Ability::Result> CombatHardening::CreateResult() const
{
    return std::make_shared<BonusStatsResult>();
}

int CombatHardening::CalcAttackBonus(const Card& card, int abilityValue) const
{
    return applyOnAttack ? abilityValue * card.GetUseCounts() : 0;
}

int CombatHardening::CalcHealthBonus(const Card& card, int abilityValue) const
{
    return applyOnHealth ? abilityValue * card.GetUseCounts() : 0;
}

int CombatHardening::CalcManaCostBonus(const Card& card, int abilityValue) const
{
    return applyOnMana ? abilityValue * card.GetUseCounts() : 0;
}

} // namespace qel
