#pragma once

namespace qel {

class Card;

// An animation that moves card views and can give one of them up (the battle view's card
// flights): the runner's card locks (IAnimationManager::LockCardAnimation) tell the flight that
// held a card when another one claims it. Main thread only, like the runner.
class IExcludeCardAnimation {
public:
    virtual ~IExcludeCardAnimation() = default;
    // The card's position is no longer this animation's to move.
    virtual void Exclude(const Card& card) = 0;
};

} // namespace qel
