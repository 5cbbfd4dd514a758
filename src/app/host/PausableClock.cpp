/*
 * Gives a clock that stands still while paused by subtracting the total paused time from a base
 * clock; the mutex guards the pause state.
 */
#include "app/host/PausableClock.h"

#include <limits>

namespace qel {

std::int64_t PausableClock::GetTime() const
{
    MutexLock lock(_mutex);
    // Paused at base 100 and resumed at 130, it reads 100 throughout the pause and 120 at base
    // 150.
    return (_paused ? _pausedAt : _base.GetTime()) - _pausedTotal;
}

void PausableClock::WaitUntil(ManualResetEvent& wake, std::int64_t deadlineTicks)
{
    std::int64_t baseDeadline = 0;
    {
        MutexLock lock(_mutex);
        // While paused no base deadline can be known, so the wait is one short slice and the
        // caller must check again.
        if (_paused)
            baseDeadline = _base.GetTime() + PausedSliceTicks;
        else if (deadlineTicks == NoDeadline || deadlineTicks > NoDeadline - _pausedTotal)
            baseDeadline = NoDeadline;
        else
            baseDeadline = deadlineTicks + _pausedTotal;
    }
    // Waits outside the lock, so SetPaused and GetTime are not blocked meanwhile.
    _base.WaitUntil(wake, baseDeadline);
}

void PausableClock::SetPaused(bool paused)
{
    MutexLock lock(_mutex);
    if (paused == _paused)
        return;
    const std::int64_t now = _base.GetTime();
    if (paused)
        _pausedAt = now;
    else if (now > _pausedAt)
        _pausedTotal += now - _pausedAt;
    _paused = paused;
}

bool PausableClock::Paused() const
{
    MutexLock lock(_mutex);
    return _paused;
}

} // namespace qel
