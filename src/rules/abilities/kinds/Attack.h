#pragma once

#include "rules/abilities/Ability.h"
#include "rules/board/GameEntity.h"

#include <boost/container/small_vector.hpp>
#include <boost/describe/class.hpp>

#include <memory>
#include <span>
#include <vector>

namespace qel {

class Card;

// The card's own attack on one target: the target takes the attacker's attack, the attacker
// takes the target's strike-back. The slot's value is not used.
class Attack final : public Ability {
public:
    static constexpr AbilityKind StaticKind = AbilityKind::Attack;
    Attack() : Ability(StaticKind) {}

    struct SingleAttackResult {
        GameEntity* target = nullptr; // owned by the board
        int damage = 0;
        int receivedDamage = 0;
    };

    // Also the record of AbilityAttack.
    class AttackResult final : public Ability::Result {
    public:
        void Register(GameEntity* target, int damage, int receivedDamage);
        // The first entry's numbers for that target (by identity); 0 when it has none.
        int GetDamageForTarget(const GameEntity* target) const;
        int GetReceivedDamageForTarget(const GameEntity* target) const;
        std::span<const SingleAttackResult> Attacks() const { return {_attacks.data(), _attacks.size()}; }

    private:
        // Most records hold one attack: kept inline, without a heap block of their own.
        boost::container::small_vector<SingleAttackResult, 1> _attacks;
    };

    // The damage the attacked entity strikes back with, and its type: a hero's or a tower's
    // attack (Hero, Tower), a card's current attack (Minion); 0 and Undefined otherwise.
    static int GetEntityReturnDamage(const GameEntity* entity, DamageType& damageType);
    // False for a tower or hero when `cantAttackPlayer`, for a card when `cantAttackMinion`.
    static bool CheckCantAttackStatuses(const GameEntity* target, bool cantAttackMinion,
                                        bool cantAttackPlayer);
    // The same test with the restrictions read from the card's on-cast slots (for a card
    // still in the hand, whose statuses are not applied yet).
    static bool CheckFutureCantAttackStatuses(const Card& card, const GameEntity* target);

    bool CanApplyTo(const GameEntity& target, const Card& abilitySource) const override;
    void ApplyAbility(GameEntity& target, Card& abilitySource, const CardAbility& cardAbility,
                      Result* result) const override;
    std::shared_ptr<Result> CreateResult() const override;
};
BOOST_DESCRIBE_STRUCT(Attack, (Ability), ())

} // namespace qel
