/*
 * Resolves a slot's ability, gathers its targets, judges a player's choice of target and queues
 * the slots' executions. GetTargets collects candidates by area through GetAbilityTargets, then
 * drops those that fail the conditions. CheckSelect answers before the play whether a choice is
 * acceptable. For a quarter, CheckQuarterWith walks the same candidates with the same tests but
 * stops at the first match, so a change to the Quarter gathering has to be made in both places.
 * ExecuteList passes the chosen target on to every execution it queues.
 */
#include "rules/abilities/CardAbility.h"

#include "foundation/data/DataObjectDatabase.h"
#include "foundation/core/GameErrors.h"
#include "foundation/core/Log.h"
#include "foundation/core/ScratchVector.h"
#include "rules/abilities/Ability.h"
#include "rules/abilities/AbilityExecutor.h"
#include "rules/actions/ActionsQueue.h"
#include "rules/targeting/AutoAttack.h"
#include "rules/targeting/LocationMatcher.h"
#include "rules/board/Board.h"
#include "rules/cards/Card.h"
#include "rules/board/GameEnvironment.h"
#include "rules/board/Hero.h"
#include "rules/board/LineQuery.h"
#include "rules/abilities/IAbilityExecutorProvider.h"
#include "rules/cards/PlayCard.h"
#include "rules/board/TableEntity.h"
#include "rules/board/Tower.h"

#include <algorithm>
#include <stdexcept>

namespace qel {

// The slow path of GetAbility(), taken when the cached reference is not current. Inside the struct
// `Ability` means the string member, so the class has to be written qel::Ability.
const qel::Ability* CardAbility::LookUpAbility() const
{
    return _catalogueAbility.Get(Ability);
}

void CardAbility::ResolveReferences() const
{
    _catalogueAbility.Resolve(Ability);
    const qel::Ability* resolved = _catalogueAbility.Resolved();
    // Taken from the object resolved just above, so that StartingBonuses() can return it without a
    // lookup while the reference is current. An object set in code still wins there, as `_object`
    // is tested first.
    _catalogueBonuses = resolved ? resolved->StartingBonuses() : nullptr;
    for (const CardAbilityCondition& condition : ConditionFilter.AbilityConditions())
        condition.ResolveReferences();
}

void CardAbility::SetAbility(std::shared_ptr<const qel::Ability> ability)
{
    // The name is read before the move, which leaves `ability` null. Passing null clears both name
    // and object, and GetAbility() then goes by the catalogue reference again.
    Ability = ability ? ability->uniqueKind : std::string();
    _object = std::move(ability);
}

const IStartingBonusesAbility* CardAbility::LookUpStartingBonuses() const
{
    const qel::Ability* ability = GetAbility();
    return ability ? ability->StartingBonuses() : nullptr;
}

namespace {

// A null target, a location outside the filter and a slot without an ability object are all plain
// refusals, so callers need not test for them first.
bool CheckTargetWith(const CardAbility& slot, const Ability* ability, const Card& source,
                     const CardLocation& sourceLocation, const GameEntity* target)
{
    if (!target)
        return false;
    if (!slot.TargetFilter.CanTargetLocation(sourceLocation, target->Location()))
        return false;
    return ability && ability->CanApplyTo(*target, source);
}

// The same check with the filter worked out once for a run of targets.
bool CheckTargetWith(const LocationMatcher& filter, const Ability* ability, const Card& source,
                     const GameEntity* target)
{
    if (!target)
        return false;
    if (!filter.Accepts(target->Location()))
        return false;
    return ability && ability->CanApplyTo(*target, source);
}

} // namespace

bool CardAbility::CheckTarget(const Card& source, const CardLocation& sourceLocation,
                              const GameEntity* target) const
{
    return CheckTargetWith(*this, GetAbility(), source, sourceLocation, target);
}

bool CardAbility::GetAbilityTargets(Card& sourceCard, std::vector<GameEntity*>& targets,
                                    GameEntity* selectedTarget,
                                    const CardLocation* overrideLocation) const
{
    targets.clear();
    const CardLocation& from = overrideLocation ? *overrideLocation : sourceCard.Location();
    const qel::Ability* ability = GetAbility(); // one catalogue lookup per gathering
    Board* board = sourceCard.GetBoard();
    switch (AreaOfEffect) {
    // The source is taken as it is: neither the location filter nor CanApplyTo is asked for Self.
    case qel::AreaOfEffect::Self:
        targets.push_back(&sourceCard);
        return true;
    case qel::AreaOfEffect::Single:
        if (!selectedTarget)
            return false;
        // The filter and CanApplyTo are not asked here either; for a player's choice CheckSelect
        // does that before the play.
        targets.push_back(selectedTarget);
        return true;
    case qel::AreaOfEffect::Quarter: {
        if (!selectedTarget)
            return false;
        // The needed selection was given, so a card without a board gets a valid answer with no
        // targets rather than false.
        if (!board)
            return true;
        const CardLocation& quarter = selectedTarget->Location();
        ScratchVector<Card*> cards;
        board->GetTableCards(quarter.Position, quarter.Side, false, true, *cards);
        const LocationMatcher filter(TargetFilter, from);
        for (Card* card : *cards)
            if (CheckTargetWith(filter, ability, sourceCard, card))
                targets.push_back(card);
        // Tower and hero come after the cards in `targets`. A null from either lookup is turned
        // away by CheckTargetWith.
        GameEntity* const rest[] = {board->GetTower(quarter.Position, quarter.Side), board->GetHero(quarter.Side)};
        for (GameEntity* entity : rest)
            if (CheckTargetWith(filter, ability, sourceCard, entity))
                targets.push_back(entity);
        return true;
    }
    case qel::AreaOfEffect::Global:
        if (board) {
            // CheckTargetWith, written out: this runs over every entity of the board.
            const LocationMatcher filter(TargetFilter, from);
            for (GameEntity* entity : board->Entities())
                if (entity && filter.Accepts(entity->Location()) && ability && ability->CanApplyTo(*entity, sourceCard))
                    targets.push_back(entity);
        }
        return true;
    case qel::AreaOfEffect::Auto:
        // Finding nothing to attack still returns true, with an empty list.
        if (GameEntity* target = AutoAttack::GetAttackAutoTarget(sourceCard, *this, overrideLocation))
            targets.push_back(target);
        return true;
    }
    return false;
}

bool CardAbility::GetTargets(Card& sourceCard, std::vector<GameEntity*>& targets,
                             GameEntity* selectedTarget, const CardLocation* overrideLocation) const
{
    const bool gathered = GetAbilityTargets(sourceCard, targets, selectedTarget, overrideLocation);
    // Most slots set no conditions, and then every gathered target stays.
    if (gathered && !ConditionFilter.AbilityConditions().empty())
        std::erase_if(targets, [&](GameEntity* entity) {
            // erase_if removes what the predicate accepts, hence the negation. This applies to
            // every area: a Self slot whose source fails a condition returns true with an empty
            // list.
            return !ConditionFilter.CheckTarget(entity, overrideLocation);
        });
    return gathered;
}

GameError CardAbility::CanSelect(const CardAbility* ability, Card& card, GameEntity* target)
{
    return PlayCard::ErrorOf(CheckSelect(ability, card, target));
}

PlayRefusal CardAbility::CheckSelect(const CardAbility* ability, Card& card, GameEntity* target)
{
    if (!ability)
        return PlayRefusal::Silent;
    switch (ability->AreaOfEffect) {
    case qel::AreaOfEffect::Quarter:
        return CheckQuarter(*ability, card, target, PlayCard::CanPlayIfNoTargets(card));
    case qel::AreaOfEffect::Single:
        if (ability->CheckTarget(card, card.Location(), target))
            return PlayRefusal::None;
        return PlayRefusal::IncorrectTarget;
    default:
        // Self, Global and Auto take no choice from the player, so any `target` passes, null
        // included.
        return PlayRefusal::None;
    }
}

PlayRefusal CardAbility::CheckQuarter(const CardAbility& ability, Card& card, GameEntity* target, bool anyQuarter)
{
    // Neither the filter nor the ability object is worked out here, because CheckQuarterWith
    // returns before it would use them.
    if (anyQuarter)
        return CheckQuarterWith(ability, card, target, true, nullptr, nullptr);
    const LocationMatcher filter(ability.TargetFilter, card.Location());
    return CheckQuarterWith(ability, card, target, false, &filter, ability.GetAbility());
}

PlayRefusal CardAbility::CheckQuarterWith(const CardAbility& ability, Card& card, GameEntity* target,
                                          bool anyQuarter, const LocationMatcher* filter,
                                          const qel::Ability* resolved)
{
    // The target only serves to name a quarter by its position and side. One that is no
    // TableEntity, or stands on a side the filter excludes, is refused even when `anyQuarter` is
    // set.
    auto* quarter = EntityAs<TableEntity>(target);
    if (!quarter || !ability.TargetFilter.CheckSides(card.Location(), quarter->Location()))
        return PlayRefusal::Silent;
    if (anyQuarter)
        return PlayRefusal::None;
    // Whether GetTargets would gather anything there: the same candidates and checks, stopping
    // at the first that passes (searches ask this for every quarter of every card).
    const Board* board = card.GetBoard();
    if (!board)
        return PlayRefusal::NoTargets;
    const CardLocation& where = quarter->Location();
    // `filter` is dereferenced here, so it may be null only when `anyQuarter` has already ended
    // the check.
    auto counts = [&](const GameEntity* entity) {
        return CheckTargetWith(*filter, resolved, card, entity) && ability.ConditionFilter.CheckTarget(entity, nullptr);
    };
    // Must select the same cards as the GetTableCards call in GetAbilityTargets, or a quarter
    // could be accepted here and then yield no targets.
    const LineQuery line(where.Position, where.Side, false);
    for (const Card* onTable : board->TableCards())
        if (line.Takes(*onTable) && counts(onTable))
            return PlayRefusal::None;
    if (counts(board->GetTower(where.Position, where.Side)) || counts(board->GetHero(where.Side)))
        return PlayRefusal::None;
    return PlayRefusal::NoTargets;
}

std::string CardAbility::ToString() const
{
    const qel::Ability* ability = GetAbility();
    return ability ? ability->KindName() : std::string("null");
}

AbilityExecutor* CardAbility::ExecuteList(Card& abilitySource, const std::vector<CardAbility>& list,
                                          GameEntity* target)
{
    Board* board = abilitySource.GetBoard();
    if (list.empty() || !board)
        return nullptr;
    // All slots of one list share one depth, so only nesting counts, not the length of the list.
    // At a board depth of 31 the list is queued with depth 32; at 32 it would be 33 and is
    // stopped.
    const int depth = board->TriggerDepth() + 1;
    if (depth > MAX_TRIGGER_DEPTH) {
        board->LogMessage("Trigger chain deeper than " + std::to_string(MAX_TRIGGER_DEPTH)
                              + " stopped: " + abilitySource.ToString(),
                          Log::Severity::Warning);
        return nullptr;
    }
    // Looked up only once there is something to queue, so a board without a provider is no error
    // for an empty list.
    IAbilityExecutorProvider* provider = board->Env().abilityExecutorProvider;
    if (!provider)
        throw std::logic_error("ExecuteList: the board has no ability executor provider");
    AbilityExecutor* first = nullptr;
    for (const CardAbility& slot : list) {
        std::unique_ptr<AbilityExecutor> executor =
            provider->GetAbilityExecutor(abilitySource, slot, target);
        executor->SetTriggerDepth(depth);
        // The raw pointer is taken before the move below empties `executor`. From then on the
        // queue owns the object, and the pointer is good only as long as the queue holds it.
        if (!first)
            first = executor.get();
        board->BattleQueue.AddAction(std::move(executor), false);
    }
    return first;
}

} // namespace qel
