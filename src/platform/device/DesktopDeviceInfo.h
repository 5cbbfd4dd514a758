#pragma once

#include "platform/device/IDeviceFactsSource.h"
#include "platform/device/IDeviceInfo.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace qel {

// The device info of a desktop (Linux) build. Construction reads the fixed facts once: the
// machine id (kept only as a SHA-256 hash), uname, /proc/meminfo, /proc/cpuinfo, the DMI product
// and vendor names and the locale; power, display and graphics come from the windowing layer's
// source when one is given (power at most once every 30 s), else they are unknown; the display
// controls go to that source too. The focus is what the host last reported. Main thread only.
class DesktopDeviceInfo final : public IDeviceInfo {
public:
    // Where the fixed facts are read; tests point them at files of their own.
    struct Paths {
        std::filesystem::path machineId = "/etc/machine-id";
        std::filesystem::path meminfo = "/proc/meminfo";
        std::filesystem::path cpuinfo = "/proc/cpuinfo";
        std::filesystem::path productName = "/sys/devices/virtual/dmi/id/product_name";
        std::filesystem::path vendorName = "/sys/devices/virtual/dmi/id/sys_vendor";
    };

    // `facts` may be null; it must outlive this.
    explicit DesktopDeviceInfo(const IDeviceFactsSource* facts = nullptr);
    DesktopDeviceInfo(const IDeviceFactsSource* facts, const Paths& paths);

    // The hash of a machine id's text: 64 lowercase hex digits, or "n/a" for an empty id.
    static std::string HashMachineId(const std::string& machineId);
    // The ISO 639-1 code of a POSIX locale name ("de_DE.UTF-8" -> "de"); "n/a" for "C", "POSIX"
    // or anything else.
    static std::string LanguageOfLocale(const std::string& locale);

    std::string Model() const override { return _model; }
    std::string OperatingSystem() const override { return _operatingSystem; }
    std::string DeviceName() const override { return _deviceName; }
    std::string UniqueIdentifier() const override { return _uniqueIdentifier; }
    DeviceType Type() const override { return DeviceType::Desktop; }
    std::string ProcessorType() const override { return _processorType; }
    int ProcessorCount() const override { return _processorCount; }
    int SystemMemoryMb() const override { return _systemMemoryMb; }
    float BatteryLevel() const override;
    BatteryStatus Battery() const override;
    std::string GraphicsDeviceName() const override;
    std::string GraphicsDeviceVendor() const override;
    std::string GraphicsDeviceVersion() const override;
    int ScreenWidth() const override;
    int ScreenHeight() const override;
    float ScreenDpi() const override;
    Reachability InternetReachability() const override;
    double RealtimeSinceStartup() const override;
    std::string SystemLanguage() const override { return _systemLanguage; }
    int RefreshRate() const override;
    void SetVSyncCount(int count) override;
    bool HasFocus() const override { return _hasFocus; }
    Event<bool>& FocusChanged() override { return _focusChanged; }
    // The windowing layer's focus events (the host's window gained or lost the focus).
    void SetFocus(bool focused);
    // Through the windowing layer's screen saver; nothing without a source.
    void SetScreenSleep(ScreenSleep sleep) override;

private:
    const IDeviceFactsSource::Power& PowerNow() const;

    const IDeviceFactsSource* _facts; // non-owning, may be null
    std::chrono::steady_clock::time_point _start;
    std::string _model = "n/a";
    std::string _operatingSystem = "n/a";
    std::string _deviceName = "n/a";
    std::string _uniqueIdentifier = "n/a";
    std::string _processorType = "n/a";
    int _processorCount = 0;
    int _systemMemoryMb = 0;
    std::string _systemLanguage = "n/a";
    mutable std::optional<std::chrono::steady_clock::time_point> _powerReadAt;
    mutable IDeviceFactsSource::Power _power;
    bool _hasFocus = true;
    Event<bool> _focusChanged;
};

} // namespace qel
