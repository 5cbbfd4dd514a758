/*
 * Sends one whole number per period, with a missing device treated like an unknown level.
 */
#include "devtools/stats/DeviceBatteryStatusStats.h"

#include "devtools/stats/StatsFormat.h"
#include "devtools/telemetry/TelemetryEvents.h"
#include "foundation/core/Statistics.h"

#include <algorithm>
#include <cmath>

namespace qel {

void DeviceBatteryStatusStats::SendStats()
{
    const IDeviceInfo* device = StatsFormat::RegisteredDevice();
    const float level = device ? device->BatteryLevel() : -1.0f;
    // Non-finite levels are caught first because converting them to int is undefined. The rest is
    // truncated, then clamped: 0.579 gives 57 and 1.2 gives 100.
    const float percent = std::isfinite(level) ? std::clamp(std::trunc(level * 100.0f), -100.0f, 100.0f) : -100.0f;
    Statistics::Send(TelemetryEvents::DeviceBatteryStatus, {std::to_string(static_cast<int>(percent))});
}

} // namespace qel
