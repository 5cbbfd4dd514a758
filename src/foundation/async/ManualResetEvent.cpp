/*
 * Pairs a flag with a condition variable under _mutex; waiters recheck the flag in a loop, so a
 * spurious wakeup doesn't release them.
 */
#include "foundation/async/ManualResetEvent.h"

namespace qel {

void ManualResetEvent::Set()
{
    {
        MutexLock lock(_mutex);
        _set = true;
    }
    _changed.notify_all();
}

void ManualResetEvent::Reset()
{
    MutexLock lock(_mutex);
    _set = false;
}

bool ManualResetEvent::IsSet() const
{
    MutexLock lock(_mutex);
    return _set;
}

void ManualResetEvent::Wait()
{
    UniqueMutexLock lock(_mutex);
    while (!_set)
        _changed.wait(lock.Native());
}

bool ManualResetEvent::WaitFor(std::chrono::milliseconds timeout)
{
    // A fixed deadline keeps repeated wakeups from stretching the total wait.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    UniqueMutexLock lock(_mutex);
    // On timeout the flag is read once more, so a Set arriving just then still gives true.
    while (!_set)
        if (_changed.wait_until(lock.Native(), deadline) == std::cv_status::timeout)
            return _set;
    return true;
}

} // namespace qel
