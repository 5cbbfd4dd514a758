/*
 * Adds up a card's starting attack, health and mana cost bonuses with one shared loop, to which
 * each public method passes a lambda choosing the bonus to ask for.
 */
#include "rules/abilities/AbilityHelper.h"

#include "rules/abilities/Ability.h"
#include "rules/cards/Card.h"
#include "rules/abilities/CardAbility.h"
#include "rules/cards/CardDescription.h"
#include "rules/abilities/IStartingBonusesAbility.h"

namespace qel {
namespace {

template <class Calc>
int SumBonuses(const Card& card, Calc calc)
{
    int sum = 0;
    const CardDescription* description = card.Description();
    if (description == nullptr)
        return 0;
    // StartingBonuses() is null for a slot whose kind grants none or whose ability is unknown, and
    // that slot adds nothing: slots giving 2, null and 3 sum to 5.
    for (const CardAbility& slot : description->applyOnCast)
        if (const IStartingBonusesAbility* bonuses = slot.StartingBonuses())
            sum += calc(*bonuses, slot.Value);
    return sum;
}

} // namespace

int AbilityHelper::CalcStartingAttackBonus(const Card& card)
{
    return SumBonuses(card, [&card](const IStartingBonusesAbility& a, int v) {
        return a.CalcAttackBonus(card, v);
    });
}

int AbilityHelper::CalcStartingHealthBonus(const Card& card)
{
    return SumBonuses(card, [&card](const IStartingBonusesAbility& a, int v) {
        return a.CalcHealthBonus(card, v);
    });
}

int AbilityHelper::CalcManaCostBonus(const Card& card)
{
    return SumBonuses(card, [&card](const IStartingBonusesAbility& a, int v) {
        return a.CalcManaCostBonus(card, v);
    });
}

} // namespace qel
