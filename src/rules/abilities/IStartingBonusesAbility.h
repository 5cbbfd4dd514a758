#pragma once

namespace qel {

class Card;

// An ability that grants a card starting bonuses (shown on the card, and the mana cost
// reduction applied where the cost is read). `abilityValue` is the slot's plain Value.
class IStartingBonusesAbility {
public:
    virtual ~IStartingBonusesAbility() = default;
    virtual int CalcAttackBonus(const Card& card, int abilityValue) const = 0;
    virtual int CalcHealthBonus(const Card& card, int abilityValue) const = 0;
    virtual int CalcManaCostBonus(const Card& card, int abilityValue) const = 0;
};

} // namespace qel
