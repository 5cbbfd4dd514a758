// A battle-sized 1080x1920 frame, about what a battle screen draws: 200 sprites (a third of them
// nine-sliced, one in ten turned) and 60 text labels, on both SDL renderers:
// - software: the offscreen surface of screenshots and headless runs;
// - accelerated: a window's OpenGL renderer (Mesa renders it on the CPU under Xvfb), the frame
//   presented each time. Skipped with a message when no accelerated renderer can be made (no
//   display: run it under tests/engine_sdl/with-xvfb.sh).
// Each renderer also draws an empty frame (the camera's clear alone) in the same run: the
// figures to read are the battle frame against that baseline and one renderer against the other.
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/core/SdlRuntime.h"
#include "engine/sdl/render/SdlRenderer.h"
#include "engine/sdl/render/SpriteRenderer.h"
#include "engine/sdl/render/TextRenderer.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>

namespace qel {
namespace {

enum class Backend { Software, Accelerated };

struct BattleFrame {
    std::unique_ptr<SdlRuntime> runtime;
    SDL_Window* window = nullptr;
    std::unique_ptr<Engine> engine;
    std::string skipReason;

    BattleFrame(Backend backend, bool empty)
    {
        if (!std::getenv("DISPLAY"))
            setenv("SDL_VIDEODRIVER", "dummy", 0);
        runtime = std::make_unique<SdlRuntime>(SdlRuntime::Audio::Off);
        SdlPlatform platform;
        if (backend == Backend::Software) {
            platform = SdlPlatform::Offscreen({1080, 1920});
        } else {
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
            SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
            window = SDL_CreateWindow("bench", 0, 0, 1080, 1920, SDL_WINDOW_HIDDEN);
            if (!window) {
                skipReason = std::string("no window for an accelerated renderer: ") + SDL_GetError();
                return;
            }
            try {
                platform = SdlPlatform::ForWindow(*window, SdlPlatform::Audio::Fake);
            } catch (const std::exception& e) {
                skipReason = std::string("no accelerated renderer: ") + e.what();
                return;
            }
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(&platform.renderer->Native(), &info);
            if ((info.flags & SDL_RENDERER_ACCELERATED) == 0) {
                skipReason = std::string("the window's renderer is not accelerated: ") + (info.name ? info.name : "?");
                return;
            }
        }
        engine = std::make_unique<Engine>(std::move(platform.backends));
        SdlPlatform::Prepare(*engine);
        SceneObject& cam = engine->CreateObject("Camera");
        cam.GetTransform().SetPosition({0, 0, -10});
        cam.Add<Camera>().SetOrthographicSize(9.6f); // 100 px per unit
        if (!empty)
            Populate();
        engine->Step(1.0f / 60);
        engine->Render(); // glyph pages and textures filled once
    }
    ~BattleFrame()
    {
        engine.reset();
        if (window)
            SDL_DestroyWindow(window);
    }

    void Populate()
    {
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> x(-5.4f, 5.4f), y(-9.6f, 9.6f), scale(0.6f, 1.4f), turn(0, 30);
        const char* sprites[] = {"UI/button", "UI/popup", "UI/badge", "UI/bar_fill", "UI/icon_coin"};
        for (int i = 0; i < 200; ++i) {
            SceneObject& o = engine->CreateObject("sprite" + std::to_string(i));
            o.GetTransform().SetPosition({x(rng), y(rng), 0});
            o.GetTransform().SetLocalScale({scale(rng), scale(rng), 1});
            if (i % 10 == 0)
                o.GetTransform().SetLocalEulerAngles({0, 0, turn(rng)});
            auto& s = o.Add<SpriteRenderer>();
            s.SetSprite(AssetPath{sprites[i % 5]});
            if (i % 3 == 0) {
                s.SetDrawMode(SpriteDrawMode::Sliced);
                s.SetSize({2.0f, 2.8f}); // a card-sized panel
            }
            s.SetSortingOrder(i % 7);
        }
        for (int i = 0; i < 60; ++i) {
            SceneObject& o = engine->CreateObject("label" + std::to_string(i));
            o.GetTransform().SetPosition({x(rng), y(rng), 0});
            auto& t = o.Add<TextRenderer>();
            t.SetText(i % 2 ? std::to_string(i % 9 + 1) : "Card " + std::to_string(i));
            t.Block().SetFontSize(0.3f + 0.1f * static_cast<float>(i % 3));
            t.SetSortingLayerName("AboveBoard");
        }
    }
};

void Frame(benchmark::State& state, Backend backend, bool empty)
{
    BattleFrame frame(backend, empty);
    if (!frame.skipReason.empty()) {
        state.SkipWithError(frame.skipReason.c_str());
        for (auto _ : state) {
        }
        return;
    }
    for (auto _ : state)
        frame.engine->Render();
}

void BM_SoftwareEmptyFrame(benchmark::State& state) { Frame(state, Backend::Software, true); }
void BM_SoftwareBattleFrame(benchmark::State& state) { Frame(state, Backend::Software, false); }
void BM_AcceleratedEmptyFrame(benchmark::State& state) { Frame(state, Backend::Accelerated, true); }
void BM_AcceleratedBattleFrame(benchmark::State& state) { Frame(state, Backend::Accelerated, false); }
// Wall time: Mesa's OpenGL draws on threads of its own, which the caller's CPU time leaves out.
BENCHMARK(BM_SoftwareEmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SoftwareBattleFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AcceleratedEmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AcceleratedBattleFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace qel
