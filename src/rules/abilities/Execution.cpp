/*
 * Decides who may be targeted, then compares the card's health with the source's value and starts
 * its death.
 */
#include "rules/abilities/Execution.h"

#include "rules/cards/Card.h"

namespace qel {

bool Execution::CanApplyTo(const GameEntity& target, const Card&) const
{
    const auto* card = EntityAs<Card>(&target);
    // Targets that are not cards pass here; ApplyAbility then does nothing for them.
    return card == nullptr || !card->HasStatus(Card::Status::MagicImmune);
}

void Execution::ApplyToCard(Card& target, Card& abilitySource, const CardAbility& cardAbility,
                            Result*) const
{
    // Equality kills: with a value of 3, a card at 3 health dies and one at 4 is spared without a
    // log line.
    if (target.health > abilitySource.GetAbilityValue(cardAbility))
        return;
    target.Die();
    Log(&target, abilitySource);
}

} // namespace qel
