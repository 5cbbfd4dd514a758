/*
 * Tracks progress and a single completion under _stateMutex. Callbacks run outside that lock, so
 * they may call back into the same operation.
 */
#include "foundation/async/AsyncOperation.h"

#include <utility>

namespace qel {

bool AsyncOperation::IsDone() const
{
    MutexLock lock(_stateMutex);
    return _done;
}

float AsyncOperation::Progress() const
{
    MutexLock lock(_stateMutex);
    return _progress;
}

void AsyncOperation::SetProgress(float progress)
{
    MutexLock lock(_stateMutex);
    // Dropping late updates keeps progress at 1 after completion.
    if (!_done) {
        _progress = progress;
    }
}

void AsyncOperation::Complete()
{
    std::vector<std::function<void()>> callbacks;
    {
        MutexLock lock(_stateMutex);
        if (_done) {
            return;
        }
        _done = true;
        _progress = 1.0f;
        // Taking the list out lets the callbacks run unlocked and releases whatever they captured
        // when Complete returns.
        callbacks.swap(_callbacks);
    }
    for (auto& callback : callbacks) {
        callback();
    }
}

void AsyncOperation::OnCompleted(std::function<void()> callback)
{
    {
        MutexLock lock(_stateMutex);
        if (!_done) {
            _callbacks.push_back(std::move(callback));
            return;
        }
    }
    callback();
}

} // namespace qel
