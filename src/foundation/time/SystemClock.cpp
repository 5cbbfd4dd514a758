#include "foundation/time/SystemClock.h"

#include "foundation/async/ManualResetEvent.h"
#include "foundation/time/Ticks.h"

#include <algorithm>
#include <chrono>

namespace qel {

SystemClock& SystemClock::Instance()
{
    static SystemClock clock;
    return clock;
}

std::int64_t SystemClock::GetTime() const
{
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = std::chrono::duration_cast<Ticks>(sinceEpoch);
    return UnixEpochTicks + ticks.count();
}

void SystemClock::WaitUntil(ManualResetEvent& wake, std::int64_t deadlineTicks)
{
    if (deadlineTicks == NoDeadline) {
        wake.Wait();
        return;
    }
    // condition_variable::wait_for overflows on gaps of centuries; a day per wait is plenty,
    // since callers re-check what they wait for.
    constexpr std::int64_t MaxWaitMs = 24LL * 60 * 60 * 1000;
    const std::int64_t gapMs = std::min(std::chrono::duration_cast<std::chrono::milliseconds>(SaturatedDifference(deadlineTicks, GetTime())).count(), MaxWaitMs);
    if (gapMs > 0) {
        wake.WaitFor(std::chrono::milliseconds(gapMs));
    }
}

} // namespace qel
