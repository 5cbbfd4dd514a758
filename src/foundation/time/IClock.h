#pragma once

#include <cstdint>
#include <limits>

namespace qel {

class ManualResetEvent;

// Wall-clock time for timers: UTC in 100-ns ticks since 0001-01-01 00:00:00. Behind an
// interface so that timer tests run on a FakeClock without sleeping.
class IClock {
public:
    static constexpr std::int64_t NoDeadline = std::numeric_limits<std::int64_t>::max();

    virtual ~IClock() = default;

    virtual std::int64_t GetTime() const = 0;

    // Blocks until `wake` is set or this clock reaches `deadlineTicks` (NoDeadline: no limit).
    // May return early; callers re-check what they wait for.
    virtual void WaitUntil(ManualResetEvent& wake, std::int64_t deadlineTicks) = 0;
};

} // namespace qel
