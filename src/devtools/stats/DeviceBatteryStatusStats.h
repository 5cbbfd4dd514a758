#pragma once

#include "devtools/stats/PeriodicStats.h"

namespace qel {

// Reports "DeviceBatteryStatus" with the battery level of the registered device in percent
// (truncated; -100 when it is unknown).
class DeviceBatteryStatusStats final : public PeriodicStats {
protected:
    void SendStats() override;
};

} // namespace qel
