#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/core/SdlRuntime.h"
#include "engine/sdl/render/SdlRenderer.h"
#include "engine/sdl/resources/Sprite.h"
#include "foundation/core/EngineLog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

#include <dlfcn.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qel::test {

// SDL on its dummy drivers unless the environment picked others.
inline void UseDummyDrivers()
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// SDL opens the X11 libraries itself and closes them at SDL_Quit, so anything they leak is
// reported against code that is no longer mapped. Pinned (never unloaded), their leaks are
// reported by library and tests/engine_sdl/lsan.supp can name them narrowly. Only on x11.
inline void PinX11Libraries()
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!driver || std::string_view(driver) != "x11")
        return;
    for (const char* lib : {"libX11.so.6", "libX11-xcb.so.1", "libxcb.so.1", "libXext.so.6", "libXcursor.so.1",
                            "libXi.so.6", "libXfixes.so.3", "libXrandr.so.2", "libXrender.so.1", "libXss.so.1",
                            "libxkbcommon.so.0", "libdbus-1.so.3", "libGL.so.1", "libGLX.so.0", "libGLX_mesa.so.0",
                            "libGLdispatch.so.0", "libglapi.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(lib, RTLD_NOW | RTLD_NODELETE);
}

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

// Channels within `tolerance` of each other (filtering and blending round differently).
inline ::testing::AssertionResult Near(Rgba actual, Rgba expected, int tolerance = 6)
{
    const bool ok = std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
                    std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance;
    if (ok)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << actual.r << ", " << actual.g << ", " << actual.b << ", "
                                         << actual.a << "), expected (" << expected.r << ", " << expected.g << ", "
                                         << expected.b << ", " << expected.a << ")";
}

// Engine log lines of the given type while this lives.
class EngineLogCapture {
public:
    explicit EngineLogCapture(EngineLog::LogType type = EngineLog::LogType::Warning) : _type(type)
    {
        _token = EngineLog::LogMessageReceivedThreaded().Subscribe(
            [this](std::string_view message, std::string_view, EngineLog::LogType t) {
                if (t == _type)
                    lines.emplace_back(message);
            });
    }
    ~EngineLogCapture() { EngineLog::LogMessageReceivedThreaded().Unsubscribe(_token); }
    std::size_t Count(std::string_view part) const
    {
        std::size_t n = 0;
        for (const auto& l : lines)
            n += l.find(part) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;

private:
    EngineLog::LogType _type;
    EventToken _token = 0;
};

// An engine on the SDL backends with an offscreen software renderer and a main camera at
// (0, 0, -10) looking at the z = 0 plane, `pixelsPerUnit` screen pixels per world unit.
class SdlTestScene : public ::testing::Test {
protected:
    void Open(glm::ivec2 size, float pixelsPerUnit = 40, SdlPlatform::Audio audio = SdlPlatform::Audio::Fake)
    {
        UseDummyDrivers();
        runtime = std::make_unique<SdlRuntime>(audio == SdlPlatform::Audio::Mixer ? SdlRuntime::Audio::On
                                                                                 : SdlRuntime::Audio::Off);
        platform = SdlPlatform::Offscreen(size, audio);
        engine = std::make_unique<Engine>(std::move(platform.backends));
        SdlPlatform::Prepare(*engine);
        SceneObject& cam = engine->CreateObject("Camera");
        cam.GetTransform().SetPosition({0, 0, -10});
        camera = &cam.Add<Camera>();
        camera->SetOrthographicSize(static_cast<float>(size.y) / (2 * pixelsPerUnit));
        camera->SetClearColour(Colour::Black());
        engine->Step(1.0f / 60);
    }

    // A white sprite of `pixels` square at 100 pixels per unit, pivot at its centre.
    Sprite WhiteSprite(int pixels = 8) const
    {
        SurfacePtr white(SDL_CreateRGBSurfaceWithFormat(0, pixels, pixels, 32, SDL_PIXELFORMAT_RGBA32));
        SDL_FillRect(white.get(), nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
        Sprite s;
        s.texture = platform.renderer->CreateTexture({pixels, pixels});
        platform.renderer->UpdateTexture(s.texture, {0, 0}, *white);
        s.textureSize = {pixels, pixels};
        s.rect = {0, 0, static_cast<float>(pixels), static_cast<float>(pixels)};
        s.pixelsPerUnit = static_cast<float>(pixels);
        return s;
    }

    // Draws the frame and keeps it for probes; also writes it where a person can look.
    void Shoot(const std::string& name)
    {
        const auto file = std::filesystem::path("screenshots") / "engine_sdl" / (name + ".png");
        ASSERT_TRUE(SaveScreenshot(*engine, *platform.renderer, file));
        frame = platform.renderer->Capture();
        ASSERT_TRUE(frame);
    }

    // The colour of the last shot at a world point.
    Rgba At(glm::vec3 world) const
    {
        const glm::vec3 s = camera->WorldToScreenPoint(world);
        return AtScreen(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    // ... at a screen pixel (origin bottom left).
    Rgba AtScreen(int x, int y) const
    {
        const int row = frame->h - 1 - y;
        if (x < 0 || row < 0 || x >= frame->w || row >= frame->h)
            return {-1, -1, -1, -1};
        const auto* p = static_cast<const Uint8*>(frame->pixels) + row * frame->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    std::unique_ptr<SdlRuntime> runtime;
    SdlPlatform platform;
    std::unique_ptr<Engine> engine;
    Camera* camera = nullptr;
    SurfacePtr frame;
};

} // namespace qel::test
