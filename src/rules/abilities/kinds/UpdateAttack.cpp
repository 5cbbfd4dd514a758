/*
 * Adds the source's ability value to a card's attack bonus and reports it in a BonusStatsResult.
 */
#include "rules/abilities/kinds/UpdateAttack.h"

#include "rules/board/Board.h"
#include "rules/abilities/BonusStatsResult.h"
#include "rules/cards/Card.h"

#include <string>

namespace qel {

void UpdateAttack::ApplyToCard(Card& target, Card& abilitySource, const CardAbility& cardAbility,
                               Result* result) const
{
    const int value = abilitySource.GetAbilityValue(cardAbility);
    // Bonuses add up: applying 2 twice raises the bonus by 4.
    target.AddToBonusAttack(value);
    // The bonus is already applied here; a missing result only means it goes unrecorded.
    if (auto* record = OwnResult<BonusStatsResult>(result))
        record->RegisterBonusDamage(&target, value);
    if (Board::IsLogged(qel::Log::Severity::Debug))
        Log(&target, abilitySource, "bonusAttack = " + std::to_string(value));
}

std::shared_ptr<Ability::Result> UpdateAttack::CreateResult() const
{
    return std::make_shared<BonusStatsResult>();
}

} // namespace qel
