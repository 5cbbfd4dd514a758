#pragma once

namespace qel {

class Card;

// Sums, over the card description's on-cast slots whose ability grants starting bonuses
// (IStartingBonusesAbility), in list order, the bonus for (card, slot Value).
class AbilityHelper {
public:
    static int CalcStartingAttackBonus(const Card& card);
    static int CalcStartingHealthBonus(const Card& card);
    // Subtracted from the card's mana cost.
    static int CalcManaCostBonus(const Card& card);
};

} // namespace qel
