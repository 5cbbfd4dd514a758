#pragma once

#include "rules/targeting/ITargetSelector.h"

namespace qel {

class Card;
struct CardAbility;

// A selector for one ability slot of one source card. The slot belongs to the catalogue card
// and the card to the board; both outlive the selector's use.
class AbilityTargetSelectorBase : public ITargetSelector {
public:
    AbilityTargetSelectorBase() = default;
    AbilityTargetSelectorBase(const CardAbility& cardAbility, Card& sourceCard)
        : _cardAbility(&cardAbility), _sourceCard(&sourceCard)
    {
    }

    const CardAbility* GetCardAbility() const { return _cardAbility; }
    Card* SourceCard() const { return _sourceCard; }

protected:
    const CardAbility* _cardAbility = nullptr;
    Card* _sourceCard = nullptr;
};

} // namespace qel
