#pragma once

#include "foundation/time/ClockService.h"

namespace qel {

// The client's timer service: due calls are handed to the main-thread dispatcher and run in
// the next frame's drain, with the time of the firing. A call cancelled after it was handed
// over still runs. Needs a registered dispatcher whenever a call fires; without one the call is
// dropped and logged as fatal.
class MainThreadClockService final : public ClockService {
public:
    using ClockService::ClockService;
    ~MainThreadClockService() override { StopTimerThread(); }

protected:
    void PerformCall(ClockServiceCallback callback, std::any data, std::int64_t time) override;
};

} // namespace qel
