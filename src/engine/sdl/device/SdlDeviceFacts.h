#pragma once

#include "platform/device/IDeviceFactsSource.h"

struct SDL_Renderer;

namespace qel {

// The device facts SDL can tell: power (SDL_GetPowerInfo), the desktop display mode and dpi of
// display 0, and the GL renderer, vendor and version strings while a GL context is current.
// Needs SDL's video subsystem for the display and a current GL context for the strings;
// without them those facts are unknown. Vertical sync goes to `renderer` (when given; it must
// outlive this). Main thread only.
class SdlDeviceFacts final : public IDeviceFactsSource {
public:
    explicit SdlDeviceFacts(SDL_Renderer* renderer = nullptr) : _renderer(renderer) {}

    Power ReadPower() const override;
    Display ReadDisplay() const override;
    Graphics ReadGraphics() const override;
    // SDL_EnableScreenSaver / SDL_DisableScreenSaver; nothing without the video subsystem.
    void AllowScreenSaver(bool allow) const override;
    void ApplyVSync(int count) const override;

private:
    SDL_Renderer* _renderer; // not owned, may be null
};

} // namespace qel
