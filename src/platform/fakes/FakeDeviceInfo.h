#pragma once

#include "platform/device/IDeviceInfo.h"

#include <string>
#include <vector>

namespace qel {

// A device whose every fact a test sets (unknown values by default as the interface names them);
// the controls only record what they were set to.
class FakeDeviceInfo final : public IDeviceInfo {
public:
    std::string model = "n/a";
    std::string operatingSystem = "n/a";
    std::string deviceName = "n/a";
    std::string uniqueIdentifier = "n/a";
    DeviceType type = DeviceType::Unknown;
    std::string processorType = "n/a";
    int processorCount = 0;
    int systemMemoryMb = 0;
    float batteryLevel = -1;
    BatteryStatus battery = BatteryStatus::Unknown;
    std::string graphicsDeviceName = "n/a";
    std::string graphicsDeviceVendor = "n/a";
    std::string graphicsDeviceVersion = "n/a";
    int screenWidth = 0;
    int screenHeight = 0;
    float screenDpi = 0;
    Reachability reachability = Reachability::NotReachable;
    double realtimeSinceStartup = 0;
    std::string systemLanguage = "n/a";
    int refreshRate = 0;
    int vSyncCount = -1;      // the last count set; -1 none
    bool hasFocus = true;
    // Every screen sleep set, in order.
    std::vector<ScreenSleep> screenSleeps;

    std::string Model() const override { return model; }
    std::string OperatingSystem() const override { return operatingSystem; }
    std::string DeviceName() const override { return deviceName; }
    std::string UniqueIdentifier() const override { return uniqueIdentifier; }
    DeviceType Type() const override { return type; }
    std::string ProcessorType() const override { return processorType; }
    int ProcessorCount() const override { return processorCount; }
    int SystemMemoryMb() const override { return systemMemoryMb; }
    float BatteryLevel() const override { return batteryLevel; }
    BatteryStatus Battery() const override { return battery; }
    std::string GraphicsDeviceName() const override { return graphicsDeviceName; }
    std::string GraphicsDeviceVendor() const override { return graphicsDeviceVendor; }
    std::string GraphicsDeviceVersion() const override { return graphicsDeviceVersion; }
    int ScreenWidth() const override { return screenWidth; }
    int ScreenHeight() const override { return screenHeight; }
    float ScreenDpi() const override { return screenDpi; }
    Reachability InternetReachability() const override { return reachability; }
    double RealtimeSinceStartup() const override { return realtimeSinceStartup; }
    std::string SystemLanguage() const override { return systemLanguage; }
    int RefreshRate() const override { return refreshRate; }
    void SetVSyncCount(int count) override { vSyncCount = count; }
    bool HasFocus() const override { return hasFocus; }
    Event<bool>& FocusChanged() override { return focusChanged; }
    // Changes the focus as the platform would.
    void SetFocus(bool focused)
    {
        if (focused == hasFocus)
            return;
        hasFocus = focused;
        focusChanged.Raise(focused);
    }

    Event<bool> focusChanged;
    void SetScreenSleep(ScreenSleep sleep) override { screenSleeps.push_back(sleep); }
};

} // namespace qel
