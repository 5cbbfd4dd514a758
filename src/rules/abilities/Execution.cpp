#include "rules/abilities/Execution.h"

#include "rules/cards/Card.h"

namespace qel {

bool Execution::CanApplyTo(const GameEntity& target, const Card&) const
{
    const auto* card = dynamic_cast<const Card*>(&target);
    return card == nullptr || !card->HasStatus(Card::Status::MagicImmune);
}

void Execution::ApplyAbility(GameEntity& target, Card& abilitySource,
                             const CardAbility& cardAbility, Result*) const
{
    auto* card = dynamic_cast<Card*>(&target);
    if (card == nullptr || card->health > abilitySource.GetAbilityValue(cardAbility))
        return;
    card->Die();
    Log(&target, abilitySource);
}

} // namespace qel
