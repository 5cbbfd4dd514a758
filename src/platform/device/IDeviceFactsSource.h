#pragma once

#include "platform/device/IDeviceInfo.h"

#include <string>

namespace qel {

// The device facts that only the windowing layer can read (power, display, graphics strings),
// and its screen saver, which only it can hold off. The desktop device info asks it; the SDL
// glue supplies one. Main thread only.
class IDeviceFactsSource {
public:
    struct Power {
        float level = -1;  // 0..1, -1 unknown
        IDeviceInfo::BatteryStatus status = IDeviceInfo::BatteryStatus::Unknown;
    };
    struct Display {
        int width = 0;
        int height = 0;
        float dpi = 0;
        int refreshRate = 0; // Hz, 0 unknown
    };
    struct Graphics {
        std::string renderer = "n/a";
        std::string vendor = "n/a";
        std::string version = "n/a";
    };

    virtual ~IDeviceFactsSource() = default;
    virtual Power ReadPower() const = 0;
    virtual Display ReadDisplay() const = 0;
    virtual Graphics ReadGraphics() const = 0;
    // Vertical sync (0 off); it changes the windowing layer, not this object. By default there
    // is nothing to control.
    virtual void ApplyVSync(int /*count*/) const {}
    // false: the screen stays on (a setting of the display, not of this source). A source
    // without a screen saver ignores it.
    virtual void AllowScreenSaver(bool) const {}
};

} // namespace qel
