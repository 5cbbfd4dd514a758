#pragma once

#include "platform/device/IDeviceInfo.h"

#include <string>

namespace qel {

// The number and name texts of the statistics events.
namespace StatsFormat {

// "0.#" with decimals 1, "0." with decimals 0: rounded, no trailing zeros, '.' as the point.
std::string Number(double value, int decimals);
// "NotReachable", "ReachableViaCarrierDataNetwork" or "ReachableViaLocalAreaNetwork".
const char* ReachabilityName(IDeviceInfo::Reachability reachability);
// The device of the service registry, or null. Main thread.
const IDeviceInfo* RegisteredDevice();
// The registered device's reachability name; "NotReachable" without a device.
std::string Reachability();

} // namespace StatsFormat

} // namespace qel
