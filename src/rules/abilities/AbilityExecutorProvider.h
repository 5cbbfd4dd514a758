#pragma once

#include "foundation/async/ObjectPool.h"
#include "rules/abilities/IAbilityExecutorProvider.h"
#include "rules/actions/IActionPool.h"

#include <memory>

namespace qel {

// The executor provider of one host: ability executions, die actions and position updates
// come from its pools and go back to them when the board's queue is done with them. Used only
// by the thread that drives the host's boards; it must outlive those boards.
class AbilityExecutorProvider final : public IAbilityExecutorProvider {
public:
    AbilityExecutorProvider();
    ~AbilityExecutorProvider() override;
    AbilityExecutorProvider(const AbilityExecutorProvider&) = delete;
    AbilityExecutorProvider& operator=(const AbilityExecutorProvider&) = delete;

    // Initialised with the slot's animation from the card's board runner (isSpell only for a
    // spell's first on-cast slot).
    std::unique_ptr<AbilityExecutor> GetAbilityExecutor(Card& card, const CardAbility& ability,
                                                        GameEntity* target) override;
    std::unique_ptr<DieAction> GetDieAction(Card& card) override;
    std::unique_ptr<UpdateCardsPositionsAction> GetUpdateCardsPositionAction(Board& board) override;

    // Objects waiting for reuse (executors, die actions, position updates).
    std::size_t PooledCount() const;

    // The three action types' pools; hands each returned action back to its own.
    class ActionsPool final : public IActionPool {
    public:
        ActionsPool();
        ~ActionsPool() override;
        void ReturnAction(std::unique_ptr<IAction> action) override;

        // Each action handed out knows this pool, so the queue can hand it back.
        std::unique_ptr<AbilityExecutor> GetExecutor();
        std::unique_ptr<DieAction> GetDieAction();
        std::unique_ptr<UpdateCardsPositionsAction> GetPositionAction();
        std::size_t Count() const;

    private:
        ObjectPool<std::unique_ptr<AbilityExecutor>> _executors;
        ObjectPool<std::unique_ptr<DieAction>> _dieActions;
        ObjectPool<std::unique_ptr<UpdateCardsPositionsAction>> _positionActions;
    };

private:
    ActionsPool _innerPool;
};

} // namespace qel
