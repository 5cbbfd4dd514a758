#pragma once

#include "battle/targeting/SelectCardAnimationBase.h"

namespace qel {

// The dragged card of a play that takes no chosen target (anywhere above the castle will do):
// the base behaviour with the hand re-layout at its start.
class GlobalPlayCardAnimation final : public SelectCardAnimationBase {
public:
    explicit GlobalPlayCardAnimation(Card& card) : SelectCardAnimationBase(card, true) {}
};

} // namespace qel
