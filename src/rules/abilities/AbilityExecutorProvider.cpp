/*
 * Hands out battle actions from one pool per action type and files each returned action back under
 * its own type. The provider's getters take an action through the matching ActionsPool method,
 * which assigns the pool before the provider initialises the action, so the action can find its
 * way back to ReturnAction. Each type has two stores, a plain vector for the thread that built the
 * pool and a shared ObjectPool for other threads. Both taking and returning pick the store by the
 * calling thread.
 */
#include "rules/abilities/AbilityExecutorProvider.h"

#include "rules/abilities/AbilityExecutor.h"
#include "rules/board/Board.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardDescription.h"
#include "rules/actions/ApplyAttackAction.h"
#include "rules/actions/DieAction.h"
#include "rules/presentation/IAnimationManager.h"
#include "rules/actions/UpdateCardsPositionsAction.h"

#include <stdexcept>

namespace qel {

template <class A>
std::unique_ptr<A> AbilityExecutorProvider::ActionsPool::Waiting<A>::Take(bool ownThread)
{
    if (!ownThread)
        return _shared.GetObject();
    // An empty own list makes a new action at once, even when the shared store holds some, so the
    // pool's own thread never has to touch the shared one.
    if (_own.empty())
        return std::make_unique<A>();
    // The last action returned is the first reused. It has to be moved out before pop_back, which
    // would otherwise destroy the action together with its slot.
    std::unique_ptr<A> action = std::move(_own.back());
    _own.pop_back();
    return action;
}

template <class A>
void AbilityExecutorProvider::ActionsPool::Waiting<A>::Put(std::unique_ptr<A> action, bool ownThread)
{
    if (ownThread)
        _own.push_back(std::move(action));
    else
        _shared.PutObject(std::move(action));
}

AbilityExecutorProvider::ActionsPool::ActionsPool() = default;
AbilityExecutorProvider::ActionsPool::~ActionsPool() = default;

std::unique_ptr<AbilityExecutor> AbilityExecutorProvider::ActionsPool::GetExecutor()
{
    auto action = _executors.Take(OnOwnThread());
    action->AssignPool(this);
    return action;
}

std::unique_ptr<DieAction> AbilityExecutorProvider::ActionsPool::GetDieAction()
{
    auto action = _dieActions.Take(OnOwnThread());
    action->AssignPool(this);
    return action;
}

std::unique_ptr<UpdateCardsPositionsAction> AbilityExecutorProvider::ActionsPool::GetPositionAction()
{
    auto action = _positionActions.Take(OnOwnThread());
    action->AssignPool(this);
    return action;
}

std::unique_ptr<ApplyAttackAction> AbilityExecutorProvider::ActionsPool::GetAttackAction()
{
    auto action = _attackActions.Take(OnOwnThread());
    action->AssignPool(this);
    return action;
}

void AbilityExecutorProvider::ActionsPool::ReturnAction(std::unique_ptr<IAction> action)
{
    if (action == nullptr)
        return;
    // The returning thread decides the store, not the one that took the action: an action taken
    // from `_own` and returned on another thread lands in `_shared`.
    const bool ownThread = OnOwnThread();
    switch (action->Kind()) {
        case ActionKind::AbilityExecution:
            // The cast relies on Kind() alone, so no other class may report one of these kinds.
            // release() gives up ownership and the new unique_ptr takes it over in the same
            // expression.
            _executors.Put(std::unique_ptr<AbilityExecutor>(static_cast<AbilityExecutor*>(action.release())),
                           ownThread);
            break;
        case ActionKind::Die:
            _dieActions.Put(std::unique_ptr<DieAction>(static_cast<DieAction*>(action.release())), ownThread);
            break;
        case ActionKind::UpdateCardsPositions:
            _positionActions.Put(
                std::unique_ptr<UpdateCardsPositionsAction>(static_cast<UpdateCardsPositionsAction*>(action.release())),
                ownThread);
            break;
        case ActionKind::Attack:
            _attackActions.Put(std::unique_ptr<ApplyAttackAction>(static_cast<ApplyAttackAction*>(action.release())),
                               ownThread);
            break;
        case ActionKind::Other:
            break;
    }
    // Anything else was never ours: it is destroyed with `action`.
}

// Counts waiting actions only: with five pooled and two of them handed out, the answer is 3. It
// reads the unlocked `_own` lists, hence the thread rule.
std::size_t AbilityExecutorProvider::ActionsPool::Count() const
{
    return _executors.Count() + _dieActions.Count() + _positionActions.Count() + _attackActions.Count();
}

AbilityExecutorProvider::AbilityExecutorProvider() = default;
AbilityExecutorProvider::~AbilityExecutorProvider() = default;

std::unique_ptr<AbilityExecutor> AbilityExecutorProvider::GetAbilityExecutor(
    Card& card, const CardAbility& ability, GameEntity* target)
{
    // Checked before an executor is taken, so the throw leaves the pool as it was.
    Board* board = card.GetBoard();
    if (!board)
        throw std::logic_error("GetAbilityExecutor: the card is not on a board");
    const auto& onCast = card.Description()->ApplyOnCast();
    // Compares addresses, not contents: `ability` must be the very element of the description's
    // list, and a copy with equal fields gives false. The empty test comes first because front()
    // on an empty vector is undefined.
    const bool isSpell = !onCast.empty() && &onCast.front() == &ability && card.IsSpell();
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

std::unique_ptr<ApplyAttackAction> AbilityExecutorProvider::GetAttackAction(
    Card& attackSource, const std::vector<CardAbility>& attackActions, GameEntity* target)
{
    auto action = _innerPool.GetAttackAction();
    action->Init(attackSource, attackActions, target);
    return action;
}

std::size_t AbilityExecutorProvider::PooledCount() const
{
    return _innerPool.Count();
}

} // namespace qel
