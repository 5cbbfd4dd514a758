#pragma once

#include "foundation/time/IClock.h"

namespace qel {

// The real UTC clock. Stateless; one shared instance.
class SystemClock final : public IClock {
public:
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    static SystemClock& Instance();

    std::int64_t GetTime() const override;
    // Waits the remaining time in whole milliseconds, rounded down.
    void WaitUntil(ManualResetEvent& wake, std::int64_t deadlineTicks) override;
};

} // namespace qel
