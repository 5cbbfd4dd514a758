/*
 * Feeds queued menu events to the main menu, once per frame and only while the game flow is in its
 * MainMenu state; in other states the queue simply waits. AddEvent fills the queue, and OnFrame
 * either tries an event or, when it is already marked processed, drops it. The static current
 * pointer is set on wake and cleared on destruction.
 */
#include "app/flow/MainGameEventQueueController.h"

#include "app/flow/GameController.h"
#include "foundation/core/EngineLog.h"

#include <algorithm>
#include <stdexcept>

namespace qel {

void MainGameEventQueueController::Event::MarkProcessed()
{
    if (_processed)
        return;
    // Set before raising, so a handler that calls MarkProcessed again returns at once instead of
    // recursing.
    _processed = true;
    OnProcessed.Raise();
}

void MainGameEventQueueController::OnWake()
{
    if (_current && _current.Get() != this)
        throw std::logic_error("MainGameEventQueueController is already instantiated");
    _current = Ref<MainGameEventQueueController>(this);
}

void MainGameEventQueueController::OnDestroyed()
{
    if (_current.Get() == this)
        _current = nullptr;
}

void MainGameEventQueueController::AddEvent(std::shared_ptr<Event> e)
{
    if (!e)
        return;
    if (std::find(_queue.begin(), _queue.end(), e) != _queue.end()) {
        EngineLog::LogError("Main game event queue: adding same event twice");
        return;
    }
    _queue.push_back(std::move(e));
}

void MainGameEventQueueController::RemoveEvent(const Event& e)
{
    std::erase_if(_queue, [&](const std::shared_ptr<Event>& queued) { return queued.get() == &e; });
}

std::shared_ptr<MainGameEventQueueController::Event>
MainGameEventQueueController::FindEvent(const std::function<bool(const Event&)>& predicate) const
{
    for (const auto& e : _queue)
        if (predicate(*e))
            return e;
    return nullptr;
}

void MainGameEventQueueController::OnFrame()
{
    const GameController* flow = GameController::Instance();
    if (!flow || flow->CurrentState() != GameController::State::MainMenu)
        return;
    // Looping over a copy lets TryProcess add or remove events without invalidating the loop, and
    // keeps each event alive through its turn.
    _queueCopy = _queue;
    for (const auto& e : _queueCopy) {
        if (e->IsProcessed())
            RemoveEvent(*e);
        else
            e->TryProcess();
    }
    _queueCopy.clear();
}

} // namespace qel
