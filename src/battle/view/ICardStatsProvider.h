#pragma once

namespace qel {

class Card;

// What the stat badges above an entity view read: the numbers it shows now. Implemented by the
// card, hero and tower views. Main thread only.
class ICardStatsProvider {
public:
    virtual ~ICardStatsProvider() = default;
    virtual int CurrentAttack() const = 0;
    virtual int CurrentHealth() const = 0;
    virtual int CurrentCost() const = 0;
    // The card shown, or null (heroes and towers).
    virtual Card* CurrentCard() const = 0;
};

} // namespace qel
