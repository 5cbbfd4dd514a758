#include "rules/actions/ApplyAttackAction.h"

#include "rules/board/Board.h"
#include "rules/cards/Card.h"
#include "rules/abilities/CardAbility.h"
#include "rules/abilities/TriggerDepthScope.h"

namespace qel {

ApplyAttackAction::ApplyAttackAction(Card& attackSource,
                                     const std::vector<CardAbility>& attackActions,
                                     GameEntity* target)
    : _attackActions(&attackActions), _attackSource(&attackSource), _target(target),
      _triggerDepth(attackSource.GetBoard() ? attackSource.GetBoard()->TriggerDepth() : 0)
{
}

ActionState ApplyAttackAction::GetState() const
{
    return _started ? ActionState::Completed : ActionState::NotStarted;
}

void ApplyAttackAction::Start()
{
    TriggerDepthScope depth(_attackSource->GetBoard(), _triggerDepth);
    CardAbility::ExecuteList(*_attackSource, *_attackActions, _target);
    _started = true;
}

} // namespace qel
