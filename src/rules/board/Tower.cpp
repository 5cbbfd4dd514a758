/*
 * Applies damage, healing and forced health changes to a tower. Destroyed is a latch that Die sets
 * and the health methods check first; nothing here clears it, not even the reset of health and
 * attack to their starting values.
 */
#include "rules/board/Tower.h"

#include "rules/board/Board.h"

#include <algorithm>

namespace qel {

int Tower::ReceiveDamage(int damageAmount, DamageType)
{
    Board* board = GetBoard();
    if (Destroyed) {
        if (board != nullptr)
            board->LogMessage("Can not attack tower, because tower destroyed!", Log::Severity::Warning);
        return 0;
    }
    Health -= damageAmount;
    // Raised before Die, so whatever runs inside this call sees the reduced health with Destroyed
    // still false.
    if (board != nullptr)
        board->HandleBattleEvent({BattleEventType::DamageReceived, this});
    if (Health <= 0)
        Die();
    return damageAmount;
}

void Tower::Die()
{
    Destroyed = true;
    if (Board* board = GetBoard())
        board->LogMessage("Tower died.", Log::Severity::Debug);
}

int Tower::ForceUpdateHealth(int healthUpdate)
{
    if (Destroyed)
        return healthUpdate;
    // Only the top is capped: 13 + 5 gives 15, while a negative update can destroy the tower
    // without a DamageReceived event.
    Health = std::min(Health + healthUpdate, MaxHealth);
    if (Health <= 0)
        Die();
    return healthUpdate;
}

bool Tower::Heal(int healAmount)
{
    if (Destroyed)
        return false;
    Health = std::min(Health + healAmount, MaxHealth);
    return true;
}

void Tower::UpdateMaxHealthAndAttack()
{
    MaxHealth = STARTING_HEALTH;
    Health = STARTING_HEALTH;
    Attack = STARTING_ATTACK;
}

}  // namespace qel
