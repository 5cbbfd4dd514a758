#pragma once

#include "foundation/async/ObjectPool.h"
#include "rules/abilities/IAbilityExecutorProvider.h"
#include "rules/actions/IActionPool.h"

#include <memory>
#include <thread>
#include <vector>

namespace qel {

// The executor provider of one host: ability executions, die actions and position updates
// come from its pools and go back to them when the board's queue is done with them. The host's
// boards may run on different threads (a mirror driven on a thread of its own); the provider
// must outlive those boards.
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
    std::unique_ptr<ApplyAttackAction> GetAttackAction(Card& attackSource,
                                                       const std::vector<CardAbility>& attackActions,
                                                       GameEntity* target) override;

    // Objects waiting for reuse (executors, die actions, position updates, attacks); asked on the thread
    // that made the provider.
    std::size_t PooledCount() const;

    // The pooled action types' pools; hands each returned action back to its own. The thread
    // that made the pool takes and returns actions without a lock; any other thread (a mirror
    // driven on a thread of its own, on boards of the same host) uses locked lists.
    class ActionsPool final : public IActionPool {
    public:
        ActionsPool();
        ~ActionsPool() override;
        void ReturnAction(std::unique_ptr<IAction> action) override;

        // Each action handed out knows this pool, so the queue can hand it back.
        std::unique_ptr<AbilityExecutor> GetExecutor();
        std::unique_ptr<DieAction> GetDieAction();
        std::unique_ptr<UpdateCardsPositionsAction> GetPositionAction();
        std::unique_ptr<ApplyAttackAction> GetAttackAction();
        // Called on the pool's own thread.
        std::size_t Count() const;

    private:
        // Waiting actions of one type.
        template <class A>
        class Waiting {
        public:
            Waiting() : _shared([] { return std::make_unique<A>(); }) {}
            std::unique_ptr<A> Take(bool ownThread);
            void Put(std::unique_ptr<A> action, bool ownThread);
            std::size_t Count() const { return _own.size() + _shared.Count(); }

        private:
            std::vector<std::unique_ptr<A>> _own;  // the pool's own thread only
            ObjectPool<std::unique_ptr<A>> _shared;  // every other thread
        };

        bool OnOwnThread() const { return std::this_thread::get_id() == _ownThread; }

        const std::thread::id _ownThread = std::this_thread::get_id();
        Waiting<AbilityExecutor> _executors;
        Waiting<DieAction> _dieActions;
        Waiting<UpdateCardsPositionsAction> _positionActions;
        Waiting<ApplyAttackAction> _attackActions;
    };

private:
    ActionsPool _innerPool;
};

} // namespace qel
