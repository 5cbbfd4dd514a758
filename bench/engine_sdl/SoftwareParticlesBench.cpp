// The effects frame on the software renderer: 20 particle systems of 200 textured particles
// (soft dots of 20 to 50 px) on a 1080x1920 offscreen frame, stepped and drawn through the SDL
// backend, beside the same engine drawing an empty frame (the clear and the copy out). The
// software renderer serves screenshots; the figure shows what its blending costs. The same frame
// in a window on the accelerated renderer, where there is a display (SDL_VIDEODRIVER=x11 under
// Xvfb: Mesa's OpenGL on the CPU); skipped on the dummy driver.
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/core/SdlPtr.h"
#include "engine/sdl/core/SdlRuntime.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <exception>
#include <memory>

namespace qel {
namespace {

void ParticlesFrame(benchmark::State& state, SdlPlatform platform)
{
    Engine engine(std::move(platform.backends));
    SdlPlatform::Prepare(engine);
    SceneObject& cam = engine.CreateObject("Camera");
    cam.GetTransform().SetPosition({0, 0, -10});
    cam.Add<Camera>().SetOrthographicSize(9.6f); // 100 px per unit
    if (state.range(0)) {
        for (int i = 0; i < 20; ++i) {
            SceneObject& o = engine.CreateObject("effect" + std::to_string(i));
            o.GetTransform().SetPosition({static_cast<float>(i % 4) * 2.5f - 3.75f, static_cast<float>(i / 4) * 3.5f - 7, 0});
            ParticleSystem& p = o.Add<ParticleSystem>();
            p.maxParticles = 200;
            p.rateOverTime = 400;
            p.startLifetime = {0.5f, 1.5f};
            p.startSpeed = {0.3f, 1.2f};
            p.startSize = {0.2f, 0.5f};
            p.shape = ParticleShape::Circle;
            p.texture.path = "Particles/soft_dot";
            p.colourOverLifetime = {{0, Colour{1, 1, 1, 1}}, {1, Colour{1, 0.5f, 0.2f, 0}}};
        }
    }
    for (int i = 0; i < 120; ++i)
        engine.Step(1.0f / 60.0f);
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
        engine.Render();
    }
}
void BM_SoftwareParticlesFrame(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    SdlRuntime runtime(SdlRuntime::Audio::Off);
    ParticlesFrame(state, SdlPlatform::Offscreen({1080, 1920}));
}
BENCHMARK(BM_SoftwareParticlesFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_AcceleratedParticlesFrame(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    try {
        SdlRuntime runtime(SdlRuntime::Audio::Off);
        WindowPtr window(SDL_CreateWindow("bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960, 0));
        if (!window) {
            state.SkipWithError("no window on this video driver");
            return;
        }
        ParticlesFrame(state, SdlPlatform::ForWindow(*window, SdlPlatform::Audio::Fake));
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_AcceleratedParticlesFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace qel
