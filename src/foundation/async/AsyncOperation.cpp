#include "foundation/async/AsyncOperation.h"

#include <utility>

namespace qel {

bool AsyncOperation::IsDone() const
{
    std::lock_guard lock(_stateMutex);
    return _done;
}

float AsyncOperation::Progress() const
{
    std::lock_guard lock(_stateMutex);
    return _progress;
}

void AsyncOperation::SetProgress(float progress)
{
    std::lock_guard lock(_stateMutex);
    if (!_done) {
        _progress = progress;
    }
}

void AsyncOperation::Complete()
{
    std::vector<std::function<void()>> callbacks;
    {
        std::lock_guard lock(_stateMutex);
        if (_done) {
            return;
        }
        _done = true;
        _progress = 1.0f;
        callbacks.swap(_callbacks);
    }
    for (auto& callback : callbacks) {
        callback();
    }
}

void AsyncOperation::OnCompleted(std::function<void()> callback)
{
    {
        std::lock_guard lock(_stateMutex);
        if (!_done) {
            _callbacks.push_back(std::move(callback));
            return;
        }
    }
    callback();
}

} // namespace qel
