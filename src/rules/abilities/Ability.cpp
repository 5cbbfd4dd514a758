/*
 * Supplies the default behaviour that ability kinds inherit. ApplyTo makes the record, marks it
 * with this ability and hands it to ApplyAbility for each target, so a simple kind overrides only
 * ApplyAbility and, if it records anything, CreateResult.
 */
#include "rules/abilities/Ability.h"

#include "foundation/data/DataObjectTypes.h"
#include "foundation/core/Log.h"
#include "rules/board/Board.h"
#include "rules/cards/Card.h"

namespace qel {

std::shared_ptr<Ability::Result> Ability::ApplyTo(std::vector<GameEntity*>& targets,
                                                  Card& abilitySource,
                                                  const CardAbility& cardAbility) const
{
    const Board* board = abilitySource.GetBoard();
    // A source without a board still gets a record; only a board that keeps none suppresses it.
    std::shared_ptr<Result> result = board == nullptr || board->KeepsRecords() ? CreateResult() : nullptr;
    // The mark must be set before any target is handled, because OwnResult returns null for a
    // record whose SourceAbility is not this ability.
    if (result)
        result->AssignAbility(this);
    for (GameEntity* target : targets)
        if (target)
            ApplyAbility(*target, abilitySource, cardAbility, result.get());
    return result;
}

// ApplyTo does not ask this, so it acts on every non-null target it is given.
bool Ability::CanApplyTo(const GameEntity&, const Card&) const
{
    return true;
}

void Ability::ApplyAbility(GameEntity&, Card&, const CardAbility&, Result*) const {}

std::shared_ptr<Ability::Result> Ability::CreateResult() const
{
    return nullptr;
}

std::string Ability::KindName() const
{
    return DataObjectTypes::TypeNameOf(*this);
}

void Ability::Log(const GameEntity* target, const Card& abilitySource,
                  const std::string& message) const
{
    // Every cast passes here: below the level, build no text.
    if (!Board::IsLogged(qel::Log::Severity::Debug))
        return;
    const Board* board = abilitySource.GetBoard();
    std::string text = (board ? board->Name() : std::string()) + ": Cast: " + KindName() + " of "
        + abilitySource.ToString() + " to " + (target ? target->ToString() : std::string())
        + ": " + message;
    qel::Log::Add(text, qel::Log::Severity::Debug);
}

} // namespace qel
