#pragma once

#include "foundation/core/ThreadSafety.h"
#include "foundation/time/IClock.h"

#include <cstdint>

namespace qel {

// The client's real-time clock for its timer service: another clock's time with the time spent
// paused taken out. While paused it stands still, so no timer comes due; after a resume it goes
// on from where it stopped (a 5 s timer paused after 1 s fires 4 s after the resume).
// Threads: SetPaused on the main thread; GetTime and WaitUntil from any thread (the timer
// thread). Locks: _mutex, a leaf, never held while waiting.
class PausableClock final : public IClock {
public:
    // `base` must outlive this.
    explicit PausableClock(IClock& base) : _base(base) {}

    std::int64_t GetTime() const override;
    // Waits on the base clock for the deadline shifted by the paused time; while paused, waits in
    // short slices (the caller re-checks its deadline after each).
    void WaitUntil(ManualResetEvent& wake, std::int64_t deadlineTicks) override;

    void SetPaused(bool paused);
    bool Paused() const;

private:
    static constexpr std::int64_t PausedSliceTicks = 50 * 10'000; // 50 ms

    IClock& _base;
    mutable Mutex _mutex;
    bool _paused QEL_GUARDED_BY(_mutex) = false;
    std::int64_t _pausedAt QEL_GUARDED_BY(_mutex) = 0;    // base time of the pause in progress
    std::int64_t _pausedTotal QEL_GUARDED_BY(_mutex) = 0; // base time of the pauses that ended
};

} // namespace qel
