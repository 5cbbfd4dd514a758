/*
 * Turns plain health, damage and mana numbers into move weights, using the multipliers and bonuses
 * of AIBotConfig. The functions keep no state, so equal inputs give equal weights.
 */
#include "bots/BotWeights.h"

#include <algorithm>

namespace qel::BotWeights {

int HeroSaveWeight(int threat, int defence)
{
    // Threat 12 against defence 10 gives 100002, while threat 9 gives 0.
    return threat >= defence ? threat - defence + 100000 : 0;
}

int DefenceOfHealth(int health)
{
    // Rounds up to whole fives: health 5 gives 1, health 6 gives 2.
    return (health - 1) / 5 + 1;
}

int AliveWeight(int healthLeft, int currentAttack, const AIBotConfig& config)
{
    int h = healthLeft;
    // A creature that does not survive gets no bonus, and the clamp below turns its negative
    // health into 0.
    if (h >= 1)
        h = h * config.aliveHPMultiplier + config.aliveBonus + currentAttack * config.aliveAttackMultiplier;
    return std::max(h, 0);
}

Hit TowerHit(int towerHealth, int damage, const AIBotConfig& config)
{
    Hit hit;
    if (towerHealth > damage) {
        hit.damageSum = static_cast<long long>(damage) * config.damageTowerMultiplier;
    } else {
        // Damage beyond the remaining health earns nothing: 5 damage on 3 health counts as 3.
        hit.damageSum = static_cast<long long>(towerHealth) * config.damageTowerMultiplier;
        hit.kills = config.killTowerBonus;
    }
    return hit;
}

Hit CardHit(int cardHealth, int cardAttack, bool cardHasAura, int damage, int cardFactor,
            const AIBotConfig& config)
{
    Hit hit;
    if (cardHealth > damage) {
        hit.damageSum = static_cast<long long>(damage) * cardFactor;
    } else {
        hit.damageSum = static_cast<long long>(cardHealth) * cardFactor;
        hit.kills = config.killCardBonus + static_cast<long long>(cardAttack) * config.killCardAttackMultiplier;
        if (cardHasAura)
            hit.kills += config.killCardAuraBonus;
    }
    return hit;
}

Hit HeroHit(int heroHealth, int damage, const AIBotConfig& config, bool& killed)
{
    Hit hit;
    killed = heroHealth <= damage;
    // On a kill the hit stays zero, so the caller must look at killed.
    if (!killed)
        hit.damageSum = static_cast<long long>(damage) * config.damageHeroMultiplier;
    return hit;
}

int HealWeight(int health, int maxHealth, int value, int entityWeight)
{
    return entityWeight * std::min(value, maxHealth - health);
}

long long ManaAuraWeight(int manaLeft, int auraValue, const AIBotConfig& config)
{
    // Mana left counts squared: multiplier 4, mana 3 and aura 2 give 72. The leading cast keeps
    // the whole product in 64 bits.
    return static_cast<long long>(config.manaAuraMultiplier) * manaLeft * manaLeft * auraValue;
}

} // namespace qel::BotWeights
