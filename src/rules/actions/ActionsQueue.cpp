#include "rules/actions/ActionsQueue.h"

#include "rules/actions/BaseAction.h"
#include "rules/actions/IAction.h"

#include <vector>

namespace qel {

namespace {

// The actions of `queue`, which is left empty; a moved-from deque would make itself a new map.
std::vector<std::unique_ptr<IAction>> TakeAll(std::deque<std::unique_ptr<IAction>>& queue)
{
    std::vector<std::unique_ptr<IAction>> taken;
    if (queue.empty())
        return taken;
    taken.reserve(queue.size());
    for (auto& action : queue)
        taken.push_back(std::move(action));
    queue.clear();
    return taken;
}

}  // namespace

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
    // A step may clear the queue (a host disposing the board from an event handler): the
    // running action then stays alive until the step returns.
    struct RunningGuard {
        explicit RunningGuard(ActionsQueue& q) : queue(q) { queue._running = true; }
        ~RunningGuard()
        {
            queue._running = false;
            for (auto& deferred : queue._clearedWhileRunning)
                BaseAction::ReturnMeToPool(std::move(deferred));
            queue._clearedWhileRunning.clear();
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
    for (const auto& a : _queue)
        all.push_back(a.get());
    for (const auto& a : _holdQueue)
        all.push_back(a.get());
    return all;
}

IAction* ActionsQueue::FindAction(const std::function<bool(const IAction&)>& predicate) const
{
    for (const auto* queue : {&_queue, &_holdQueue})
        for (const auto& action : *queue)
            if (predicate(*action))
                return action.get();
    return nullptr;
}

// Walks both queues in place: every death asks this, so it must not copy the queue.
IAction* ActionsQueue::GetNext(const IAction* action) const
{
    bool found = false;
    for (const auto* queue : {&_queue, &_holdQueue})
        for (const auto& queued : *queue) {
            if (found)
                return queued.get();
            found = queued.get() == action;
        }
    return nullptr;
}

void ActionsQueue::Clear()
{
    // Both queues are emptied before any action goes back.
    std::vector<std::unique_ptr<IAction>> main = TakeAll(_queue);
    std::vector<std::unique_ptr<IAction>> hold = TakeAll(_holdQueue);
    for (auto& action : main) {
        if (_running)
            _clearedWhileRunning.push_back(std::move(action));
        else
            BaseAction::ReturnMeToPool(std::move(action));
    }
    for (auto& action : hold)
        BaseAction::ReturnMeToPool(std::move(action));
    OnBeforeActionStart.Clear();
    OnActionAdded.Clear();
    OnActionComplete.Clear();
}

}  // namespace qel
