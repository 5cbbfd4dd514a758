#pragma once

#include "battle/view/CardLayouts.h"
#include "battle/view/GameEntityUI.h"
#include "rules/board/CardLocation.h"

#include <vector>

namespace qel {

class Card;

// The view of one table quarter: a two-column grid of at most four cards (TableGridLayout's
// numbers, the first card's corner authored per quarter). Bound to the quarter's TableEntity;
// card views are only re-parented here. Main thread only.
class TableQuarterUI : public GameEntityUI, public TableGridLayout {
public:
    // The quarter's cards on its board, dying ones included, by slot index.
    std::vector<Card*> GetCards() const;
    // The quarter view of the attached board's hero of `side` for TableLeft or TableRight; null
    // for another position, without a board, or when that view is not a quarter view.
    static TableQuarterUI* GetFrom(CardPosition position, CardSide side);
    // The i-th card of GetCards under this view at grid slot i (the slot's sort order unused).
    void PositionCards();
    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnRefresh() override { PositionCards(); }
};

} // namespace qel
