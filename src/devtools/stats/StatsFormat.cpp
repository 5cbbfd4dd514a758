/*
 * Turns numbers and the device's network state into the texts that the statistics events carry.
 * Number depends on its arguments alone, while Reachability goes through the registered device.
 */
#include "devtools/stats/StatsFormat.h"

#include "foundation/core/GameContext.h"

#include <cmath>
#include <cstdio>

namespace qel::StatsFormat {

std::string Number(double value, int decimals)
{
    if (!std::isfinite(value))
        return "0";
    // Any positive count of decimals means one decimal.
    const double scale = decimals > 0 ? 10.0 : 1.0;
    const double rounded = std::round(value * scale) / scale;
    char text[64];
    // A value that rounds to a whole number is printed without a point: with one decimal, 59.96
    // gives "60" and 59.94 gives "59.9".
    if (decimals > 0 && std::fabs(rounded - std::round(rounded)) > 1e-9)
        std::snprintf(text, sizeof text, "%.1f", rounded);
    else
        std::snprintf(text, sizeof text, "%.0f", rounded);
    std::string out = text;
    // Small negative values round to negative zero: -0.04 prints as "-0" and is returned as "0".
    return out == "-0" ? "0" : out;
}

const char* ReachabilityName(IDeviceInfo::Reachability reachability)
{
    switch (reachability) {
    case IDeviceInfo::Reachability::ViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
    case IDeviceInfo::Reachability::ViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    // There is no default case; this one and any value outside the enumerators reach the return
    // below.
    case IDeviceInfo::Reachability::NotReachable: break;
    }
    return "NotReachable";
}

const IDeviceInfo* RegisteredDevice()
{
    GameContext& registry = GameContext::Instance();
    return registry.Has<IDeviceInfo>() ? registry.Get<IDeviceInfo>() : nullptr;
}

std::string Reachability()
{
    const IDeviceInfo* device = RegisteredDevice();
    return ReachabilityName(device ? device->InternetReachability() : IDeviceInfo::Reachability::NotReachable);
}

} // namespace qel::StatsFormat
