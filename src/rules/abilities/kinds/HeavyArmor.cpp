/*
 * Marks a card as heavily armoured and stores the source's ability value with it as a percentage.
 * Targets that are not cards are turned down.
 */
#include "rules/abilities/kinds/HeavyArmor.h"

#include "rules/board/Board.h"
#include "rules/cards/Card.h"

#include <string>

namespace qel {

bool HeavyArmor::CanApplyTo(const GameEntity& target, const Card&) const
{
    return EntityIs<Card>(&target);
}

void HeavyArmor::ApplyToCard(Card& target, Card& abilitySource, const CardAbility& cardAbility,
                             Result*) const
{
    const int value = abilitySource.GetAbilityValue(cardAbility);
    target.AddStatus(Card::Status::HeavyArmor);
    // The value is a plain percentage: 50 is stored as 50 and logged as "increase = 50%".
    target.SetReceivedDamageIncrease(value);
    if (Board::IsLogged(qel::Log::Severity::Debug))
        Log(&target, abilitySource, "increase = " + std::to_string(value) + "%");
}

} // namespace qel
