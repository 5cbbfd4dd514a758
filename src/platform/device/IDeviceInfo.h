#pragma once

#include "foundation/core/Event.h"

#include <cstdint>
#include <string>

namespace qel {

// What the client knows of the device it runs on: read by the settings (the system language),
// the statistics (device, battery, screen and reachability reports) and the crash reports.
// A value the platform cannot tell is "n/a" for a text, 0 for a size and -1 for a level. It also
// holds the device settings the client changes (whether the screen may sleep, vertical sync)
// and the application's focus. Implementations answer on the main thread; none blocks on I/O
// after construction.
class IDeviceInfo {
public:
    enum class DeviceType { Unknown = 0, Handheld = 1, Console = 2, Desktop = 3 };
    enum class BatteryStatus { Unknown = 0, Discharging = 1, Charging = 2, NotCharging = 3, Full = 4 };
    enum class Reachability { NotReachable = 0, ViaCarrierDataNetwork = 1, ViaLocalAreaNetwork = 2 };
    // When the screen may go dark while nobody touches the device.
    enum class ScreenSleep { SystemSetting = 0, NeverSleep = 1 };

    virtual ~IDeviceInfo() = default;

    virtual std::string Model() const = 0;
    virtual std::string OperatingSystem() const = 0;
    virtual std::string DeviceName() const = 0;
    // A stable identifier of this device: a hash of the machine's id, never the raw id.
    virtual std::string UniqueIdentifier() const = 0;
    virtual DeviceType Type() const = 0;
    virtual std::string ProcessorType() const = 0;
    virtual int ProcessorCount() const = 0;
    virtual int SystemMemoryMb() const = 0;
    // 0..1, or -1 where there is no battery or it cannot be read.
    virtual float BatteryLevel() const = 0;
    virtual BatteryStatus Battery() const = 0;
    virtual std::string GraphicsDeviceName() const = 0;
    virtual std::string GraphicsDeviceVendor() const = 0;
    virtual std::string GraphicsDeviceVersion() const = 0;
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    virtual float ScreenDpi() const = 0;
    virtual Reachability InternetReachability() const = 0;
    // Seconds since the program started.
    virtual double RealtimeSinceStartup() const = 0;
    // The device's language as a lower-case ISO 639-1 code ("en", "ru", "uk", ...), or "n/a".
    virtual std::string SystemLanguage() const = 0;
    // The display's current refresh rate in Hz; 0 when unknown.
    virtual int RefreshRate() const = 0;
    // Vertical sync for the presenting renderer: 0 off, 1 every refresh.
    virtual void SetVSyncCount(int count) = 0;
    // Whether the application has the focus (true until the platform says otherwise).
    virtual bool HasFocus() const = 0;
    // Raised on the main thread with the new focus state, only when it changes.
    virtual Event<bool>& FocusChanged() = 0;

    // A platform that cannot keep its screen on ignores it.
    virtual void SetScreenSleep(ScreenSleep) {}
};

} // namespace qel
