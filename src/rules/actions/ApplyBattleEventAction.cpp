/*
 * Runs one trigger's abilities in a single Start, under the trigger depth read from the card's
 * board at construction (0 without a board). GetState reports Completed only after ExecuteList has
 * returned.
 */
#include "rules/actions/ApplyBattleEventAction.h"

#include "rules/board/Board.h"
#include "rules/cards/Card.h"
#include "rules/abilities/CardAbility.h"
#include "rules/abilities/TriggerDepthScope.h"

namespace qel {

ApplyBattleEventAction::ApplyBattleEventAction(Card& battleEventSource,
                                               const std::vector<CardAbility>& battleEventAbilities)
    : _battleEventAbilities(&battleEventAbilities), _battleEventSource(&battleEventSource),
      _triggerDepth(battleEventSource.GetBoard() ? battleEventSource.GetBoard()->TriggerDepth()
                                                 : 0)
{
}

ActionState ApplyBattleEventAction::GetState() const
{
    return _started ? ActionState::Completed : ActionState::NotStarted;
}

void ApplyBattleEventAction::Start()
{
    TriggerDepthScope depth(_battleEventSource->GetBoard(), _triggerDepth);
    // Executes without a target: the null is passed on for every ability in the list.
    CardAbility::ExecuteList(*_battleEventSource, *_battleEventAbilities, nullptr);
    _started = true;
}

} // namespace qel
