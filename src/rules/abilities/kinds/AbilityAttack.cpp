/*
 * Deals an ability's damage to one target and records it. ApplyAbility leaves early for
 * magic-immune cards and table quarters, so neither gets a record entry or a log line. Otherwise
 * the damage type is chosen from the source's position, the target takes the hit, and the outcome
 * goes into the kind of record that CreateResult makes.
 */
#include "rules/abilities/kinds/AbilityAttack.h"

#include "rules/board/Board.h"
#include "rules/abilities/kinds/Attack.h"
#include "rules/cards/Card.h"
#include "rules/board/TableEntity.h"

#include <string>

namespace qel {

void AbilityAttack::ApplyAbility(GameEntity& target, Card& abilitySource,
                                 const CardAbility& cardAbility, Result* result) const
{
    const auto* card = EntityAs<Card>(&target);
    if (card != nullptr && card->HasStatus(Card::Status::MagicImmune))
        return;
    // A table quarter has no health to lose.
    if (EntityIs<TableEntity>(&target))
        return;

    const int value = abilitySource.GetAbilityValue(cardAbility);
    const DamageType type = abilitySource.Location().Position == CardPosition::Hand
                                ? DamageType::Ability
                                : DamageType::MinionAbility;
    const int taken = target.ReceiveDamage(value, type);
    // Stores what ReceiveDamage returned, not the value asked for; the 0 is there because this
    // ability takes no strike-back.
    if (auto* record = OwnResult<Attack::AttackResult>(result))
        record->Register(&target, taken, 0);
    if (Board::IsLogged(qel::Log::Severity::Debug))
        Log(&target, abilitySource, std::to_string(value) + " damage.");
}

std::shared_ptr<Ability::Result> AbilityAttack::CreateResult() const
{
    return std::make_shared<Attack::AttackResult>();
}

} // namespace qel
