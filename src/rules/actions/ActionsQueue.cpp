#include "rules/actions/ActionsQueue.h"

#include "rules/actions/BaseAction.h"
#include "rules/actions/IAction.h"

#include <vector>

namespace qel {

ActionsQueue::Ring::~Ring() { clear(); }

void ActionsQueue::Ring::Grow()
{
    std::vector<std::unique_ptr<IAction>> grown(_slots.empty() ? 16 : 2 * _slots.size());
    for (std::size_t i = 0; i < _count; ++i)
        grown[i] = std::move((*this)[i]);
    _slots = std::move(grown);
    _head = 0;
}

void ActionsQueue::Ring::pop_front()
{
    std::unique_ptr<IAction> first = std::move(_slots[_head]);
    _head = (_head + 1) & (_slots.size() - 1);
    --_count;
}

void ActionsQueue::Ring::clear()
{
    while (!empty())
        pop_front();
    _head = 0;
}

// The actions of `queue`, which is left empty.
std::vector<std::unique_ptr<IAction>> ActionsQueue::TakeAll(Ring& queue)
{
    std::vector<std::unique_ptr<IAction>> taken;
    if (queue.empty())
        return taken;
    taken.reserve(queue.size());
    for (std::size_t i = 0; i < queue.size(); ++i)
        taken.push_back(std::move(queue[i]));
    queue.clear();
    return taken;
}

ActionsQueue::ActionsQueue() = default;

// Actions still queued are destroyed, not handed back: their pools may be gone already.
ActionsQueue::~ActionsQueue() = default;

void ActionsQueue::AddAction(std::unique_ptr<IAction> action, bool bHold)
{
    if (action == nullptr)
        return;
    IAction* added = action.get();
    (bHold ? _holdQueue : _queue).push_back(std::move(action));
    Uncomplete();
    OnActionAdded.Dispatch(added);
}

void ActionsQueue::Update()
{
    if (_queue.empty()) {
        if (_holdQueue.empty())
            return;
        _queue.push_back(std::move(_holdQueue.front()));
        _holdQueue.pop_front();
    }
    IAction* action = _queue.front().get();
    // A step may clear the queue (a host disposing the board from an event handler, or from a
    // completion listener) and may even run further steps: the cleared actions stay alive until
    // the outermost step returns, then each goes back to its pool once.
    struct RunningGuard {
        explicit RunningGuard(ActionsQueue& q) : queue(q) { ++queue._runDepth; }
        ~RunningGuard()
        {
            if (--queue._runDepth > 0)
                return;
            std::vector<std::unique_ptr<IAction>> deferred;
            deferred.swap(queue._clearedWhileRunning);
            for (auto& action : deferred)
                BaseAction::ReturnMeToPool(std::move(action));
        }
        ActionsQueue& queue;
    } guard(*this);
    switch (action->GetState()) {
    case ActionState::Completed:
    case ActionState::Canceled: {
        std::unique_ptr<IAction> removed = std::move(_queue.front());
        _queue.pop_front();
        OnActionComplete.Dispatch(action);
        BaseAction::ReturnMeToPool(std::move(removed));
        break;
    }
    case ActionState::NotStarted:
        OnBeforeActionStart.Dispatch(action);
        action->Start();
        break;
    default:
        action->Update();
        break;
    }
    if (IsEmpty())
        Complete();
}

std::vector<IAction*> ActionsQueue::FullQueue() const
{
    std::vector<IAction*> all;
    all.reserve(_queue.size() + _holdQueue.size());
    for (const Ring* queue : {&_queue, &_holdQueue})
        for (std::size_t i = 0; i < queue->size(); ++i)
            all.push_back((*queue)[i].get());
    return all;
}

IAction* ActionsQueue::FindAction(const std::function<bool(const IAction&)>& predicate) const
{
    for (const Ring* queue : {&_queue, &_holdQueue})
        for (std::size_t i = 0; i < queue->size(); ++i)
            if (predicate(*(*queue)[i]))
                return (*queue)[i].get();
    return nullptr;
}

// Walks both queues in place: every death asks this, so it must not copy the queue.
IAction* ActionsQueue::GetNext(const IAction* action) const
{
    bool found = false;
    for (const Ring* queue : {&_queue, &_holdQueue})
        for (std::size_t i = 0; i < queue->size(); ++i) {
            IAction* queued = (*queue)[i].get();
            if (found)
                return queued;
            found = queued == action;
        }
    return nullptr;
}

void ActionsQueue::Clear()
{
    // Both queues are emptied before any action goes back.
    std::vector<std::unique_ptr<IAction>> main = TakeAll(_queue);
    std::vector<std::unique_ptr<IAction>> hold = TakeAll(_holdQueue);
    for (auto* taken : {&main, &hold})
        for (auto& action : *taken) {
            if (_runDepth > 0)
                _clearedWhileRunning.push_back(std::move(action));
            else
                BaseAction::ReturnMeToPool(std::move(action));
        }
    OnBeforeActionStart.Clear();
    OnActionAdded.Clear();
    OnActionComplete.Clear();
}

}  // namespace qel
