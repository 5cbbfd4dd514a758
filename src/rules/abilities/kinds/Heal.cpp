/*
 * Heals a hero, tower or card by the source's ability value and records it. ApplyAbility picks the
 * target's own Heal method by its type, then registers and logs the value it asked for, since the
 * record is not filled from anything those calls return.
 */
#include "rules/abilities/kinds/Heal.h"

#include "rules/board/Board.h"
#include "rules/cards/Card.h"
#include "rules/board/Hero.h"
#include "rules/board/Tower.h"

#include <string>

namespace qel {

void Heal::HealResult::Register(GameEntity* target, int heal)
{
    _attacks.push_back({target, heal});
}

// Answers from the first entry for the target: after registering 4 and then 2 it gives 4.
int Heal::HealResult::GetHealForTarget(const GameEntity* target) const
{
    for (const auto& entry : _attacks)
        if (entry.target == target)
            return entry.heal;
    return 0;
}

void Heal::ApplyAbility(GameEntity& target, Card& abilitySource, const CardAbility& cardAbility,
                        Result* result) const
{
    const int value = abilitySource.GetAbilityValue(cardAbility);
    // Inside this class a bare Heal names the ability itself; these calls go to the method of the
    // entity.
    if (auto* hero = EntityAs<Hero>(&target))
        hero->Heal(value);
    else if (auto* tower = EntityAs<Tower>(&target))
        tower->Heal(value);
    else if (auto* card = EntityAs<Card>(&target))
        card->Heal(value);
    if (auto* record = OwnResult<HealResult>(result))
        record->Register(&target, value);
    if (Board::IsLogged(qel::Log::Severity::Debug))
        Log(&target, abilitySource, "healAmount=" + std::to_string(value));
}

std::shared_ptr<Ability::Result> Heal::CreateResult() const
{
    return std::make_shared<HealResult>();
}

} // namespace qel
