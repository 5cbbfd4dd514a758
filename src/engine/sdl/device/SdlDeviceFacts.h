#pragma once

#include "platform/device/IDeviceFactsSource.h"

namespace qel {

// The device facts SDL can tell: power (SDL_GetPowerInfo), the desktop display mode and dpi of
// display 0, and the GL renderer, vendor and version strings while a GL context is current.
// Needs SDL's video subsystem for the display and a current GL context for the strings;
// without them those facts are unknown. Main thread only.
class SdlDeviceFacts final : public IDeviceFactsSource {
public:
    Power ReadPower() const override;
    Display ReadDisplay() const override;
    Graphics ReadGraphics() const override;
    // SDL_EnableScreenSaver / SDL_DisableScreenSaver; nothing without the video subsystem.
    void AllowScreenSaver(bool allow) const override;
};

} // namespace qel
