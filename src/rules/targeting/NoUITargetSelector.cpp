/*
 * Gathers an ability slot's targets for a queued execution through CardAbility::GetTargets,
 * passing on the target it was given. One object can serve several executions in turn: Set aims
 * it, GetTargets reads that aim, Reset drops it.
 */
#include "rules/targeting/NoUITargetSelector.h"

#include "foundation/core/Log.h"
#include "rules/board/Board.h"
#include "rules/cards/Card.h"
#include "rules/abilities/CardAbility.h"

namespace qel {

NoUITargetSelector::NoUITargetSelector(const CardAbility& cardAbility, Card& sourceCard,
                                       GameEntity* selectedTarget)
    : AbilityTargetSelectorBase(cardAbility, sourceCard), target(selectedTarget)
{
}

void NoUITargetSelector::Set(const CardAbility& cardAbility, Card& sourceCard,
                             GameEntity* selectedTarget)
{
    _cardAbility = &cardAbility;
    _sourceCard = &sourceCard;
    target = selectedTarget;
}

void NoUITargetSelector::Reset()
{
    _cardAbility = nullptr;
    _sourceCard = nullptr;
    target = nullptr;
}

bool NoUITargetSelector::GetTargets(std::vector<GameEntity*>& targets)
{
    targets.clear();
    if (!_cardAbility || !_sourceCard)
        return true;
    if (!_cardAbility->GetTargets(*_sourceCard, targets, target, nullptr)) {
        // Drops whatever was gathered before the failure.
        targets.clear();
        if (Board* board = _sourceCard->GetBoard())
            board->LogMessage(_sourceCard->ToString() + " " + _cardAbility->ToString()
                                  + ": no target was chosen, the ability does nothing",
                              Log::Severity::Warning);
    }
    // True even after a failed gathering: false would mean "not yet", and no later choice would
    // ever come.
    return true;
}

} // namespace qel
