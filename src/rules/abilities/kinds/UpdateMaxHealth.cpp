/*
 * Adds the source's ability value to a card's health bonus and reports it in a BonusStatsResult,
 * the type attack bonuses use too.
 */
#include "rules/abilities/kinds/UpdateMaxHealth.h"

#include "rules/board/Board.h"
#include "rules/abilities/BonusStatsResult.h"
#include "rules/cards/Card.h"

#include <string>

namespace qel {

void UpdateMaxHealth::ApplyToCard(Card& target, Card& abilitySource,
                                  const CardAbility& cardAbility, Result* result) const
{
    const int value = abilitySource.GetAbilityValue(cardAbility);
    target.AddToBonusHealth(value);
    // Registered as health, not damage, to keep the two bonuses apart. Without a result the card
    // still gets it.
    if (auto* record = OwnResult<BonusStatsResult>(result))
        record->RegisterBonusHealth(&target, value);
    if (Board::IsLogged(qel::Log::Severity::Debug))
        Log(&target, abilitySource, "bonusMaxHealth = " + std::to_string(value));
}

std::shared_ptr<Ability::Result> UpdateMaxHealth::CreateResult() const
{
    return std::make_shared<BonusStatsResult>();
}

} // namespace qel
