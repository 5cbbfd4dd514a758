#pragma once

#include "bots/AIBotConfig.h"

// Integer arithmetic of the bot's move weights, apart from the board reads that feed it,
// so that each rule can be checked on plain numbers. AIBotRandom calls these.
namespace qel::BotWeights {

// Result of hitting one entity: weight of the damage dealt and of the kills.
struct Hit {
    long long damageSum = 0;
    long long kills = 0;
};

// Weight added by the defence of the castle line: > 100000 once the threat reaches the defence.
int HeroSaveWeight(int threat, int defence);

// How many "fives" of health an entity adds to the defence of its line.
int DefenceOfHealth(int health);

// Survival weight of a creature with h health left after the blow back.
int AliveWeight(int healthLeft, int currentAttack, const AIBotConfig& config);

// A tower taking `damage`: exact health counts as destroyed.
Hit TowerHit(int towerHealth, int damage, const AIBotConfig& config);

// A card taking `damage`, weighed with cardFactor = moveIteration + damageCardMultiplier.
Hit CardHit(int cardHealth, int cardAttack, bool cardHasAura, int damage, int cardFactor,
            const AIBotConfig& config);

// A hero taking `damage`: true in `killed` when the hit destroys it (the move then weighs
// killHeroBonus outright).
Hit HeroHit(int heroHealth, int damage, const AIBotConfig& config, bool& killed);

// Weight of healing an entity by v: the health actually restored times the entity's weight.
int HealWeight(int health, int maxHealth, int value, int entityWeight);

// Weight of a mana-cost aura given the mana left after paying for the card.
long long ManaAuraWeight(int manaLeft, int auraValue, const AIBotConfig& config);

} // namespace qel::BotWeights
