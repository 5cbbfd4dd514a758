/*
 * Collects the thresholds and weights that AIBotRandom reads when it scores plays, together with
 * their Boost.Describe metadata. Thresholds decide whether a play is considered at all,
 * multipliers and bonuses how much it counts.
 */
#pragma once

#include "foundation/data/DataObject.h"

#include <boost/describe.hpp>

namespace qel {

// Tuning record of the heuristic bot. Scenes, missions and the load test supply their own
// authored records; a bot built without one uses these defaults.
struct AIBotConfig : DataObject {
    // MaxWeight takes the heaviest candidate; RandomByWeight draws one by weight.
    enum class MoveChoosingMethod { MaxWeight = 0, RandomByWeight = 1 };
    BOOST_DESCRIBE_NESTED_ENUM(MoveChoosingMethod, MaxWeight, RandomByWeight)

    int minManaForDraw = 4;
    // Compared with the mana left after paying for the card, not with the mana before it.
    int minManaForManaAura = 6;
    int manaAuraMultiplier = 1;
    int hpAuraMultiplier = 1;
    int attackAuraMultiplier = 1;
    int cardsCountOnSideMultiplier = 1;
    int killCardBonus = 20;
    int killCardAttackMultiplier = 1;
    int killCardAuraBonus = 20;
    int killTowerBonus = 10000;
    int killHeroBonus = 1000000000;
    // The pass number is added to this: with 0 the factor for damage to cards is 0 in the first
    // pass and 1 in the second.
    int damageCardMultiplier = 0;
    int damageTowerMultiplier = 1;
    int damageHeroMultiplier = 2;
    int aliveHPMultiplier = 1;
    int aliveAttackMultiplier = 1;
    int aliveBonus = 10;
    int minWeightForMovesFilter = 10;
    // The weight filter applies up to and including this mana; above it every positive play stays
    // a candidate.
    int maxManaForMovesFilter = 5;
    int healHeroWeight = 3;
    int healTowerWeight = 2;
    // Mana must exceed this: with 4, a bot holding 4 mana just ends its turn.
    int minManaForMoveIteration = 4;
    // Below 1 no play is weighed and the turn is ended.
    int moveIterationsNum = 2;
    bool normalizeMoveWeightOnManaCost = false;
    MoveChoosingMethod moveChoosingMethod = MoveChoosingMethod::MaxWeight;
    bool tryToDefendFace = true;
    bool useWindfurySpell = false;
};

// A new field must be listed here too, or code that walks the described members will not see it.
BOOST_DESCRIBE_STRUCT(AIBotConfig, (DataObject),
    (minManaForDraw, minManaForManaAura, manaAuraMultiplier, hpAuraMultiplier, attackAuraMultiplier,
     cardsCountOnSideMultiplier, killCardBonus, killCardAttackMultiplier, killCardAuraBonus,
     killTowerBonus, killHeroBonus, damageCardMultiplier, damageTowerMultiplier,
     damageHeroMultiplier, aliveHPMultiplier, aliveAttackMultiplier, aliveBonus,
     minWeightForMovesFilter, maxManaForMovesFilter, healHeroWeight, healTowerWeight,
     minManaForMoveIteration, moveIterationsNum, normalizeMoveWeightOnManaCost,
     moveChoosingMethod, tryToDefendFace, useWindfurySpell))

} // namespace qel
