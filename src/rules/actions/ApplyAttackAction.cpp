/*
 * Runs a card's attack list in one go: Init stores the pointers and the board's trigger depth,
 * Start executes the list under that depth, and the state then jumps from NotStarted to Completed,
 * which leaves Update nothing to do. The pointers are borrowed, so card, list and target must
 * outlive the queued action.
 */
#include "rules/actions/ApplyAttackAction.h"

#include "rules/abilities/IAbilityExecutorProvider.h"
#include "rules/board/Board.h"
#include "rules/board/GameEnvironment.h"
#include "rules/cards/Card.h"
#include "rules/abilities/CardAbility.h"
#include "rules/abilities/TriggerDepthScope.h"

namespace qel {

ApplyAttackAction::ApplyAttackAction(Card& attackSource,
                                     const std::vector<CardAbility>& attackActions,
                                     GameEntity* target)
{
    Init(attackSource, attackActions, target);
}

std::unique_ptr<ApplyAttackAction> ApplyAttackAction::For(Card& attackSource,
                                                          const std::vector<CardAbility>& attackActions,
                                                          GameEntity* target)
{
    if (Board* board = attackSource.GetBoard())
        if (IAbilityExecutorProvider* provider = board->Env().abilityExecutorProvider)
            return provider->GetAttackAction(attackSource, attackActions, target);
    return std::make_unique<ApplyAttackAction>(attackSource, attackActions, target);
}

void ApplyAttackAction::Init(Card& attackSource, const std::vector<CardAbility>& attackActions,
                             GameEntity* target)
{
    _started = false;
    _attackActions = &attackActions;
    _attackSource = &attackSource;
    _target = target;
    // Captured now because Start runs in a later step, when the board's own depth may have
    // changed; a card without a board counts as depth 0.
    _triggerDepth = attackSource.GetBoard() ? attackSource.GetBoard()->TriggerDepth() : 0;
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

IActionPool* ApplyAttackAction::PrepareForPool()
{
    // _pool itself is kept, so a reused action still finds its way back after the next Init.
    if (_pool != nullptr) {
        _started = false;
        _attackActions = nullptr;
        _attackSource = nullptr;
        _target = nullptr;
        _triggerDepth = 0;
    }
    return _pool;
}

} // namespace qel
