/*
 * Keeps a settable time and wakes registered waiters whenever it is set or advanced.
 */
#include "foundation/time/FakeClock.h"

#include "foundation/async/ManualResetEvent.h"

namespace qel {

std::int64_t FakeClock::GetTime() const
{
    MutexLock lock(_mutex);
    return _now;
}

void FakeClock::WaitUntil(ManualResetEvent& wake, std::int64_t deadlineTicks)
{
    std::multiset<ManualResetEvent*>::iterator registration;
    {
        // The time check and the registration share one lock, so no change can slip between them
        // unseen. The wait itself runs unlocked, or SetTime and Advance could not get in to wake
        // it.
        MutexLock lock(_mutex);
        if (_now >= deadlineTicks) {
            return;
        }
        registration = _waiters.insert(&wake);
    }
    // A time change sets `wake`; the caller re-reads the time and decides again.
    wake.Wait();
    MutexLock lock(_mutex);
    _waiters.erase(registration);
}

void FakeClock::SetTime(std::int64_t ticks)
{
    MutexLock lock(_mutex);
    _now = ticks;
    for (ManualResetEvent* waiter : _waiters) {
        waiter->Set();
    }
}

void FakeClock::Advance(std::int64_t ticks)
{
    MutexLock lock(_mutex);
    _now += ticks;
    for (ManualResetEvent* waiter : _waiters) {
        waiter->Set();
    }
}

} // namespace qel
