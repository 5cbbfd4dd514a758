#pragma once

#include "foundation/data/CatalogueRef.h"
#include "rules/targeting/AreaOfEffect.h"
#include "rules/targeting/ConditionFilter.h"
#include "rules/targeting/TargetFilter.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qel {

class Ability;
class AbilityExecutor;
class Card;
class CardLocation;
class GameEntity;
class GameError;
class IStartingBonusesAbility;
class LocationMatcher;
enum class PlayRefusal : std::uint8_t;

// One ability slot of a catalogue card: which kind runs, at which targets, how strongly.
// Authored inside the card description; `Ability` is the unique kind of the authored ability
// (code and tests may give the object itself with SetAbility).
struct CardAbility {
    std::string Ability;
    qel::TargetFilter TargetFilter;
    qel::AreaOfEffect AreaOfEffect = qel::AreaOfEffect::Self;
    qel::ConditionFilter ConditionFilter;
    std::int32_t Value = 0;
    std::int32_t HardeningValue = 0;
    std::string Animation; // the slot's authored animation asset (battle view)

    // The ability object: the one set in code, else the catalogue's; null when unknown.
    const qel::Ability* GetAbility() const
    {
        if (_object)
            return _object.get();
        return _catalogueAbility.IsCurrent() ? _catalogueAbility.Resolved() : LookUpAbility();
    }
    void SetAbility(std::shared_ptr<const qel::Ability> ability);
    // GetAbility()'s starting bonuses (null for none or no ability); the catalogue's answer is
    // kept when the references are resolved, as the mana cost of every card in hand asks it.
    const IStartingBonusesAbility* StartingBonuses() const
    {
        if (!_object && _catalogueAbility.IsCurrent())
            return _catalogueBonuses;
        return LookUpStartingBonuses();
    }

    // Caches the catalogue's objects of this slot (its ability, its conditions' objects); the
    // catalogue calls it through the owning description when it is set up.
    void ResolveReferences() const;

    // Single and Quarter: the player must choose a target.
    bool IsRequireSelection() const
    {
        return AreaOfEffect == qel::AreaOfEffect::Single || AreaOfEffect == qel::AreaOfEffect::Quarter;
    }

    // The filter from `sourceLocation`, then the kind's CanApplyTo; false for a null target.
    bool CheckTarget(const Card& source, const CardLocation& sourceLocation,
                     const GameEntity* target) const;

    // Gathers the targets by area, then keeps those that meet the conditions. `targets` is
    // cleared first. False only when the area needs a selected target and got none (or the
    // area is out of range); an empty list is a valid answer. `overrideLocation` stands for
    // the source's location (the place a card in hand is about to take).
    bool GetTargets(Card& sourceCard, std::vector<GameEntity*>& targets,
                    GameEntity* selectedTarget, const CardLocation* overrideLocation) const;
    // The same gathering without the condition filter.
    bool GetAbilityTargets(Card& sourceCard, std::vector<GameEntity*>& targets,
                           GameEntity* selectedTarget,
                           const CardLocation* overrideLocation) const;

    // The check of a player's chosen target for `ability` (the card's aiming slot, null when
    // the card has none: refused silently). Empty = acceptable; else the silent default
    // error, the shared NoTargetsError or the shared IncorrectTargetError.
    static GameError CanSelect(const CardAbility* ability, Card& card, GameEntity* target);
    // The same check as a value (None, Silent, NoTargets, IncorrectTarget).
    static PlayRefusal CheckSelect(const CardAbility* ability, Card& card, GameEntity* target);

    // The slot's text: its kind's name.
    std::string ToString() const;

    // The Quarter part of CheckSelect once the card-wide part (`anyQuarter`: the card may be
    // played on a quarter without targets) is known.
    static PlayRefusal CheckQuarter(const CardAbility& ability, Card& card, GameEntity* target, bool anyQuarter);
    // The same with the rest of the card-wide part known too, for a search that tries every
    // quarter: `filter` is the slot's filter from the card's location and `resolved` the slot's
    // ability object (both unused when `anyQuarter`; `filter` may then be null).
    static PlayRefusal CheckQuarterWith(const CardAbility& ability, Card& card, GameEntity* target,
                                        bool anyQuarter, const LocationMatcher* filter,
                                        const qel::Ability* resolved);

    // Queues one execution per slot of `list` on the source board's main queue, in order,
    // and returns the first (owned by the queue), or null when nothing was queued. The
    // executions refer to the slots, so `list` must outlive them (a catalogue card's list). A
    // chain of triggers deeper than MAX_TRIGGER_DEPTH queues nothing and logs a warning.
    static AbilityExecutor* ExecuteList(Card& abilitySource, const std::vector<CardAbility>& list,
                                        GameEntity* target);

    // Depth at which a chain of abilities triggering further abilities is stopped. Every host
    // runs the same actions, so every host stops at the same place.
    static constexpr int MAX_TRIGGER_DEPTH = 32;

private:
    const qel::Ability* LookUpAbility() const;
    const IStartingBonusesAbility* LookUpStartingBonuses() const;

    std::shared_ptr<const qel::Ability> _object;
    CatalogueRef<qel::Ability> _catalogueAbility;
    mutable const IStartingBonusesAbility* _catalogueBonuses = nullptr;  // of _catalogueAbility's item
};
BOOST_DESCRIBE_STRUCT(CardAbility, (),
                      (Ability, TargetFilter, AreaOfEffect, ConditionFilter, Value,
                       HardeningValue, Animation))

} // namespace qel
