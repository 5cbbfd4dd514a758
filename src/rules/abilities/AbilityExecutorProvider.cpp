#include "rules/abilities/AbilityExecutorProvider.h"

#include "rules/abilities/AbilityExecutor.h"
#include "rules/board/Board.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardDescription.h"
#include "rules/actions/DieAction.h"
#include "rules/presentation/IAnimationManager.h"
#include "rules/actions/UpdateCardsPositionsAction.h"

#include <stdexcept>

namespace qel {

AbilityExecutorProvider::ActionsPool::ActionsPool()
    : _executors([] { return std::make_unique<AbilityExecutor>(); }),
      _dieActions([] { return std::make_unique<DieAction>(); }),
      _positionActions([] { return std::make_unique<UpdateCardsPositionsAction>(); })
{
}

AbilityExecutorProvider::ActionsPool::~ActionsPool() = default;

std::unique_ptr<AbilityExecutor> AbilityExecutorProvider::ActionsPool::GetExecutor()
{
    auto action = _executors.GetObject();
    action->AssignPool(this);
    return action;
}

std::unique_ptr<DieAction> AbilityExecutorProvider::ActionsPool::GetDieAction()
{
    auto action = _dieActions.GetObject();
    action->AssignPool(this);
    return action;
}

std::unique_ptr<UpdateCardsPositionsAction> AbilityExecutorProvider::ActionsPool::GetPositionAction()
{
    auto action = _positionActions.GetObject();
    action->AssignPool(this);
    return action;
}

void AbilityExecutorProvider::ActionsPool::ReturnAction(std::unique_ptr<IAction> action)
{
    if (action == nullptr)
        return;
    switch (action->Kind()) {
        case ActionKind::AbilityExecution:
            _executors.PutObject(std::unique_ptr<AbilityExecutor>(static_cast<AbilityExecutor*>(action.release())));
            break;
        case ActionKind::Die:
            _dieActions.PutObject(std::unique_ptr<DieAction>(static_cast<DieAction*>(action.release())));
            break;
        case ActionKind::UpdateCardsPositions:
            _positionActions.PutObject(
                std::unique_ptr<UpdateCardsPositionsAction>(static_cast<UpdateCardsPositionsAction*>(action.release())));
            break;
        case ActionKind::Other:
            break;
    }
    // Anything else was never ours: it is destroyed with `action`.
}

std::size_t AbilityExecutorProvider::ActionsPool::Count() const
{
    return _executors.Count() + _dieActions.Count() + _positionActions.Count();
}

AbilityExecutorProvider::AbilityExecutorProvider() = default;
AbilityExecutorProvider::~AbilityExecutorProvider() = default;

std::unique_ptr<AbilityExecutor> AbilityExecutorProvider::GetAbilityExecutor(
    Card& card, const CardAbility& ability, GameEntity* target)
{
    Board* board = card.GetBoard();
    if (!board)
        throw std::logic_error("GetAbilityExecutor: the card is not on a board");
    const auto& onCast = card.Description()->ApplyOnCast();
    const bool isSpell = card.IsSpell() && !onCast.empty() && &onCast.front() == &ability;
    auto executor = _innerPool.GetExecutor();
    executor->Init(target, ability, board->Animations().GetAnimationFor(card, ability, isSpell),
                   card);
    return executor;
}

std::unique_ptr<DieAction> AbilityExecutorProvider::GetDieAction(Card& card)
{
    auto action = _innerPool.GetDieAction();
    action->Init(card);
    return action;
}

std::unique_ptr<UpdateCardsPositionsAction> AbilityExecutorProvider::GetUpdateCardsPositionAction(
    Board& board)
{
    auto action = _innerPool.GetPositionAction();
    action->Init(board);
    return action;
}

std::size_t AbilityExecutorProvider::PooledCount() const
{
    return _innerPool.Count();
}

} // namespace qel
