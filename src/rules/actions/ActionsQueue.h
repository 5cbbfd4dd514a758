#pragma once

#include "foundation/async/Completable.h"
#include "rules/actions/IAction.h"
#include "rules/board/BoardEvents.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace qel {

// The board's battle queue: a main queue whose first action is the one being run, and a hold
// queue whose first action moves over only when the main queue is empty. Each Update is one
// step. Completed (listeners run) whenever both queues become empty. No locks: the board's
// thread only. Owns its actions; pooled ones go back to their pool when removed.
class ActionsQueue : public Completable {
public:
    ActionsQueue();
    ActionsQueue(const ActionsQueue&) = delete;
    ActionsQueue& operator=(const ActionsQueue&) = delete;
    ~ActionsQueue();

    // Appends (hold queue when bHold), marks the queue not completed, raises OnActionAdded.
    // Never starts the action. A null action is ignored.
    void AddAction(std::unique_ptr<IAction> action, bool bHold);
    void Update();
    bool IsEmpty() const { return _queue.empty() && _holdQueue.empty(); }

    // The main queue followed by the hold queue.
    std::vector<IAction*> FullQueue() const;
    IAction* FindAction(const std::function<bool(const IAction&)>& predicate) const;
    // The action after `action` in FullQueue order; null when last or absent.
    IAction* GetNext(const IAction* action) const;

    // Every action back to its pool (or destroyed), both queues emptied, the three event
    // listener lists dropped; completion listeners are kept. Safe from inside a step (an
    // action, an event or a completion listener, also from a step nested in one): the actions
    // then go back once the outermost step has returned, so none is handed back while it runs,
    // and each goes back once.
    void Clear();

    // AddOnComplete (from Completable): runs at once when the queue is completed, else when it
    // next becomes completed.
    using Completable::IsCompleted;

    BoardEvents::BoardEvent<IAction*> OnBeforeActionStart;
    BoardEvents::BoardEvent<IAction*> OnActionAdded;
    BoardEvents::BoardEvent<IAction*> OnActionComplete;

private:
    // First in, first out, in one ring of slots that doubles when full: once it has grown to
    // the busiest moment of a battle, appending and taking the first allocate nothing.
    class Ring {
    public:
        Ring() = default;
        Ring(const Ring&) = delete;
        Ring& operator=(const Ring&) = delete;
        // Destroys what is left from the first to the last, as the queue order goes.
        ~Ring();

        bool empty() const { return _count == 0; }
        std::size_t size() const { return _count; }
        std::unique_ptr<IAction>& front() { return _slots[_head]; }
        // The i-th from the first; i < size().
        const std::unique_ptr<IAction>& operator[](std::size_t i) const
        {
            return _slots[(_head + i) & (_slots.size() - 1)];
        }
        std::unique_ptr<IAction>& operator[](std::size_t i)
        {
            return _slots[(_head + i) & (_slots.size() - 1)];
        }
        // Inline while there is room: every queued action passes here. Takes the action first,
        // so that growing cannot move it from under the call.
        void push_back(std::unique_ptr<IAction> action)
        {
            if (_count == _slots.size())
                Grow();
            _slots[(_head + _count) & (_slots.size() - 1)] = std::move(action);
            ++_count;
        }
        // Drops the first (destroyed unless it was moved out).
        void pop_front();
        void clear();

    private:
        // Twice the slots (16 the first time), the queue order kept from the first slot on.
        void Grow();

        std::vector<std::unique_ptr<IAction>> _slots;  // empty or a power of two long
        std::size_t _head = 0;
        std::size_t _count = 0;
    };

    // The actions of `queue`, which is left empty.
    static std::vector<std::unique_ptr<IAction>> TakeAll(Ring& queue);

    Ring _queue;
    Ring _holdQueue;
    int _runDepth = 0;  // steps in progress (a step may run another from a listener)
    std::vector<std::unique_ptr<IAction>> _clearedWhileRunning;
};

}  // namespace qel
