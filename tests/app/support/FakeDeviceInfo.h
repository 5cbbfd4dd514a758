/*
 * Gives code that asks for device information fixed answers without touching real hardware, apart
 * from the system language, which comes from a field the test controls.
 */
#pragma once

#include "platform/device/IDeviceInfo.h"

#include <string>

namespace qel::test {

// A device whose language a test sets; everything else reads as unknown.
class FakeDeviceInfo final : public IDeviceInfo {
public:
    // Inside the initialiser's parentheses the name means the parameter, which is moved into the
    // member of the same name.
    explicit FakeDeviceInfo(std::string language) : language(std::move(language)) {}

    std::string Model() const override { return "n/a"; }
    std::string OperatingSystem() const override { return "n/a"; }
    std::string DeviceName() const override { return "n/a"; }
    std::string UniqueIdentifier() const override { return "n/a"; }
    DeviceType Type() const override { return DeviceType::Unknown; }
    std::string ProcessorType() const override { return "n/a"; }
    int ProcessorCount() const override { return 0; }
    int SystemMemoryMb() const override { return 0; }
    // Below zero, so it cannot be taken for an empty battery.
    float BatteryLevel() const override { return -1; }
    BatteryStatus Battery() const override { return BatteryStatus::Unknown; }
    std::string GraphicsDeviceName() const override { return "n/a"; }
    std::string GraphicsDeviceVendor() const override { return "n/a"; }
    std::string GraphicsDeviceVersion() const override { return "n/a"; }
    int ScreenWidth() const override { return 0; }
    int ScreenHeight() const override { return 0; }
    float ScreenDpi() const override { return 0; }
    Reachability InternetReachability() const override { return Reachability::NotReachable; }
    // Stands still at zero, so nothing that measures time by it moves forward.
    double RealtimeSinceStartup() const override { return 0; }
    std::string SystemLanguage() const override { return language; }

    // Public and read anew on each call, so a test can change the language after handing the
    // device over.
    std::string language;
};

} // namespace qel::test
