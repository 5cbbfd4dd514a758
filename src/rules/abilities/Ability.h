#pragma once

#include "foundation/data/DataObject.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qel {

class Card;
struct CardAbility;
class GameEntity;
class IStartingBonusesAbility;

// The concrete ability kinds, one per registered kind class. `Other` is a kind the rules do not
// know by name (a test's probe); rules never ask for it.
enum class AbilityKind : std::uint8_t {
    Other,
    Attack,
    AbilityAttack,
    Heal,
    Equality,
    Execution,
    Rage,
    HeavyArmor,
    Windfury,
    UpdateAttack,
    UpdateMaxHealth,
    WeakenAttack,
    WeakenMaxHealth,
    CombatHardening,
    DivineShield,
    Tount,
    Enrage,
    Initiative,
    Silence,
    MagicImmune,
    CantAttackMinion,
    CantAttackPlayer,
    BonusAttackAura,
    BonusHealthAura,
    ReduceManaCostAura,
    DelayedAttacksAura,
    Summon,
    Invoke,
    Hex,
    SwapLineAbility,
    DrawXCards,
};

// Base of every ability kind: an authored, immutable catalogue object shared by all boards, so
// every operation is const and keeps its state on the board, never in the ability. A kind
// overrides what it needs of the four operations below; the default ApplyTo runs ApplyAbility
// for each target in order.
class Ability : public DataObject {
public:
    Ability() = default;

    // Base of the record of one application of a slot (filled by the kind, read by the
    // slot's animation and by whoever inspects the queued execution).
    class Result {
    public:
        virtual ~Result() = default;
        // The catalogue ability that made the record; owned by the catalogue.
        const Ability* SourceAbility() const { return _ability; }
        void AssignAbility(const Ability* ability) { _ability = ability; }

    private:
        const Ability* _ability = nullptr;
    };

    // Which kind class this is; fixed at construction.
    AbilityKind Kind() const { return _kind; }

    // The starting-bonus side of the kind (shown on the card, read where the cost is read), or
    // null for kinds that grant none.
    virtual const IStartingBonusesAbility* StartingBonuses() const { return nullptr; }

    // Authored flags that no rule reads (which kinds a silenced card still performs is fixed
    // by kind).
    bool affectedBySilence = true;
    std::string historyIcon;

    // Applies to the gathered targets, which a kind may reorder in place (the caller's list,
    // so the animation sees that order). Returns the record, or null when the kind keeps none
    // or the source's board keeps no records (Board::KeepsRecords).
    virtual std::shared_ptr<Result> ApplyTo(std::vector<GameEntity*>& targets,
                                            Card& abilitySource,
                                            const CardAbility& cardAbility) const;
    // Whether the kind can act on this target; default true.
    virtual bool CanApplyTo(const GameEntity& target, const Card& abilitySource) const;
    // The effect on one target; default nothing. `result` is CreateResult's record or null.
    virtual void ApplyAbility(GameEntity& target, Card& abilitySource,
                              const CardAbility& cardAbility, Result* result) const;
    // A fresh record for one application, or null when the kind records nothing (default).
    virtual std::shared_ptr<Result> CreateResult() const;

    // The kind's name in logs and slot texts ("Attack", "Tount"): the registered type name,
    // so each kind is registered under its class name.
    virtual std::string KindName() const;

    // One Debug line on the source's board log:
    // "{board}: Cast: {kind} of {source} to {target}: {message}".
    void Log(const GameEntity* target, const Card& abilitySource,
             const std::string& message = {}) const;

protected:
    explicit Ability(AbilityKind kind) : _kind(kind) {}

    // The record ApplyTo passes to ApplyAbility as this kind's `R` (the type CreateResult
    // makes): null when there is none or it was made by another ability.
    template <class R>
    R* OwnResult(Result* result) const
    {
        return result != nullptr && result->SourceAbility() == this ? static_cast<R*>(result)
                                                                     : nullptr;
    }

private:
    AbilityKind _kind = AbilityKind::Other;
};
BOOST_DESCRIBE_STRUCT(Ability, (DataObject), (affectedBySilence, historyIcon))

// The ability as kind class `K` when it is one, else null (also for a null ability).
template <class K>
const K* AbilityAs(const Ability* ability)
{
    return ability != nullptr && ability->Kind() == K::StaticKind ? static_cast<const K*>(ability)
                                                                   : nullptr;
}

// Whether `kind` is one of the aura kinds (the subclasses of AuraAbility).
constexpr bool IsAuraKind(AbilityKind kind)
{
    switch (kind) {
    case AbilityKind::BonusAttackAura:
    case AbilityKind::BonusHealthAura:
    case AbilityKind::ReduceManaCostAura:
    case AbilityKind::DelayedAttacksAura:
        return true;
    default:
        return false;
    }
}

// Whether the ability (possibly null) is of kind `kind`.
inline bool AbilityIs(const Ability* ability, AbilityKind kind)
{
    return ability != nullptr && ability->Kind() == kind;
}

} // namespace qel
