#pragma once

#include "foundation/core/ThreadSafety.h"
#include "foundation/time/IClock.h"
#include "foundation/time/Ticks.h"

#include <cstdint>
#include <set>

namespace qel {

// A clock that moves only when told. Threads waiting in WaitUntil are woken by every change of
// the time, so a timer thread on this clock fires due calls right after Advance.
// Locks: _mutex, then a waiter's ManualResetEvent (set under it).
class FakeClock final : public IClock {
public:
    // 2026-01-01 00:00:00 UTC, so times look like real ones.
    static constexpr std::int64_t DefaultStart = 639'028'224'000'000'000;

    explicit FakeClock(std::int64_t startTicks = DefaultStart) : _now(startTicks) {}

    std::int64_t GetTime() const override;
    void WaitUntil(ManualResetEvent& wake, std::int64_t deadlineTicks) override;

    void SetTime(std::int64_t ticks);
    void Advance(std::int64_t ticks);
    void AdvanceSeconds(std::int64_t seconds) { Advance(SaturatedTicks(seconds).count()); }
    void AdvanceMilliseconds(std::int64_t ms) { Advance(Ticks(std::chrono::milliseconds(ms)).count()); }

private:
    mutable Mutex _mutex;
    std::int64_t _now QEL_GUARDED_BY(_mutex);
    std::multiset<ManualResetEvent*> _waiters QEL_GUARDED_BY(_mutex); // non-owning: each belongs to a thread inside WaitUntil
};

} // namespace qel
