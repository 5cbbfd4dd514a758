/*
 * Answers each question by asking SDL at the moment of the call, with no caching here, so a later
 * call can give a different answer. The display and graphics readers start from a default result
 * and overwrite what SDL could tell, so a failed query leaves the default in place. Calls that
 * depend on the video subsystem check for it first.
 */
#include "engine/sdl/device/SdlDeviceFacts.h"

#include <SDL.h>
#include <SDL_opengl.h>

namespace qel {

IDeviceFactsSource::Power SdlDeviceFacts::ReadPower() const
{
    Power power;
    int percent = -1;
    switch (SDL_GetPowerInfo(nullptr, &percent)) {
    case SDL_POWERSTATE_ON_BATTERY: power.status = IDeviceInfo::BatteryStatus::Discharging; break;
    case SDL_POWERSTATE_CHARGING: power.status = IDeviceInfo::BatteryStatus::Charging; break;
    case SDL_POWERSTATE_CHARGED: power.status = IDeviceInfo::BatteryStatus::Full; break;
    case SDL_POWERSTATE_NO_BATTERY: power.status = IDeviceInfo::BatteryStatus::NotCharging; break;
    default: power.status = IDeviceInfo::BatteryStatus::Unknown; break;
    }
    // A charge SDL can't tell comes back as -1. Anything outside 0 to 100 becomes -1, so 57 gives
    // 0.57 and -1 stays -1.
    power.level = percent >= 0 && percent <= 100 ? static_cast<float>(percent) / 100.0f : -1.0f;
    return power;
}

IDeviceFactsSource::Display SdlDeviceFacts::ReadDisplay() const
{
    Display display;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return display;
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        display.width = mode.w;
        display.height = mode.h;
        display.refreshRate = mode.refresh_rate;
    }
    float dpi = 0;
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 0)
        display.dpi = dpi;
    return display;
}

IDeviceFactsSource::Graphics SdlDeviceFacts::ReadGraphics() const
{
    Graphics graphics;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GL_GetCurrentContext() == nullptr)
        return graphics;
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    // The function is looked up at run time, so this code needs no link to a GL library. The
    // lookup relies on the current context tested above.
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString)
        return graphics;
    const auto text = [&](GLenum name) {
        const auto* value = reinterpret_cast<const char*>(getString(name));
        // A null and an empty string both read as "n/a", as std::string must not be built from
        // null.
        return value && *value ? std::string(value) : std::string("n/a");
    };
    graphics.renderer = text(GL_RENDERER);
    graphics.vendor = text(GL_VENDOR);
    graphics.version = text(GL_VERSION);
    return graphics;
}

void SdlDeviceFacts::ApplyVSync(int count) const
{
    // SDL takes on or off here, so a count of 2 has the same effect as 1.
    if (_renderer)
        SDL_RenderSetVSync(_renderer, count > 0 ? 1 : 0);
}

void SdlDeviceFacts::AllowScreenSaver(bool allow) const
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return;
    if (allow)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

} // namespace qel
