#pragma once

#include "battle/view/CardLayouts.h"
#include "battle/view/GameEntityUI.h"

namespace qel {

class Hero;

// The view of one hero's hand: a fan of its cards (HandFanLayout's numbers, authored per scene).
// Bound to the hero; the card views stay owned by the board view's pool and are only re-parented
// here. Main thread only.
class HandUI : public GameEntityUI, public HandFanLayout {
public:
    Hero* AttachedHero() const;
    // Each hand card's view under this view, state Hand, at its fan slot, sort order i - n.
    void UpdateCardPositions();
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnRefresh() override { UpdateCardPositions(); }
};

} // namespace qel
