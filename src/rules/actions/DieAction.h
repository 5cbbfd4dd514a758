#pragma once

#include "rules/actions/UpdateCardsPositionsAction.h"

namespace qel {

class Card;

// Takes a dying card off the table and renumbers the lines. In a run of deaths only the last
// one plays the death animation. Pooled; queued by the card's death.
class DieAction final : public UpdateCardsPositionsAction {
public:
    ActionKind Kind() const override { return ActionKind::Die; }

    // Source the card, the Death animation.
    void Init(Card& card);

    Card* GetCard() const { return _card; }

protected:
    std::any Apply() override;
    void Clear() override;

private:
    Card* _card = nullptr; // owned by the board
};

} // namespace qel
