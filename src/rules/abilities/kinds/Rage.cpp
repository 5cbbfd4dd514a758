/*
 * Stores the source's ability value as the card's rage attack, replacing the earlier one instead
 * of adding to it.
 */
#include "rules/abilities/kinds/Rage.h"

#include "rules/board/Board.h"
#include "rules/cards/Card.h"

#include <string>

namespace qel {

void Rage::ApplyToCard(Card& target, Card& abilitySource, const CardAbility& cardAbility,
                       Result*) const
{
    const int value = abilitySource.GetAbilityValue(cardAbility);
    target.SetRageAttack(value);
    // The text is built only when it will be logged.
    if (Board::IsLogged(qel::Log::Severity::Debug))
        Log(&target, abilitySource, "rageAttack = " + std::to_string(value));
}

} // namespace qel
