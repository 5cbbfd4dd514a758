#pragma once

#include "rules/actions/BaseAction.h"
#include "rules/targeting/ITargetSelector.h"

#include <string>

namespace qel {

class Card;
class Hero;

// A client's replay of a mulligan its authority confirmed: the move-log mulligan rule, then
// the first turn's start when both players are done. A confirmed mulligan that names no hero
// or no card on this board means the board no longer matches its authority.
class MulliganAction final : public BaseAction {
public:
    // `hero` (owned by the board) is null when the id named no hero; `cardId` empty = the
    // player finished the mulligan.
    MulliganAction(Hero* hero, std::string cardId);

    // The card registered under the card id on the hero's board, else null.
    Card* MulliganedCard() const;
    Hero* GetHero() const { return _hero; }
    const std::string& CardId() const { return _cardId; }

protected:
    // Raises BoardInconsistencyException; otherwise takes the Mulligan animation of the card.
    void OnStart() override;
    std::any Apply() override;

private:
    std::string _cardId;
    Hero* _hero;
};

} // namespace qel
