#pragma once

#include "rules/board/GameEntity.h"

namespace qel {

// A hero's tower on one line. A destroyed tower stays on the board: it can no longer be
// damaged, healed or changed, and counts in the score.
class Tower final : public GameEntity {
public:
    static constexpr int STARTING_HEALTH = 15;
    static constexpr int STARTING_ATTACK = 2;

    static constexpr EntityKind StaticKind = EntityKind::Tower;
    Tower() : GameEntity(StaticKind) {}

    std::string_view TypeName() const override { return "Tower"; }

    // A destroyed tower takes nothing (warning, returns 0); otherwise the whole amount, a
    // DamageReceived battle event, and death at 0 or below.
    int ReceiveDamage(int damageAmount, DamageType damageSource) override;
    int ForceUpdateHealth(int healthUpdate) override;
    // False on a destroyed tower.
    bool Heal(int healAmount);
    void Die();
    void UpdateMaxHealthAndAttack();

    int MaxHealth = STARTING_HEALTH;
    int Health = STARTING_HEALTH;
    int Attack = STARTING_ATTACK;
    bool Destroyed = false;
};

}  // namespace qel
