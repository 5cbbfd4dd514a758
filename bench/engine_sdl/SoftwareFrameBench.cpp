// A software-rendered 1080x1920 frame of the client's typical load: 1,000 sprites (a third of
// them nine-sliced, all scaled, one in ten turned) and 200 text labels on the SDL backends,
// with no window and no GPU. Engine::Render's CPU time per frame is the figure. The same frame
// with every sprite turned is the worst case (no turned quad is a plain rectangle copy).
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/core/SdlRuntime.h"
#include "engine/sdl/render/SdlRenderer.h"
#include "engine/sdl/render/SpriteRenderer.h"
#include "engine/sdl/render/TextRenderer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

namespace qel {
namespace {

struct Scene {
    std::unique_ptr<SdlRuntime> runtime;
    std::unique_ptr<Engine> engine;
    std::vector<TextRenderer*> labels;

    explicit Scene(int turnedEvery = 10)
    {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        runtime = std::make_unique<SdlRuntime>(SdlRuntime::Audio::Off);
        SdlPlatform platform = SdlPlatform::Offscreen({1080, 1920});
        engine = std::make_unique<Engine>(std::move(platform.backends));
        SdlPlatform::Prepare(*engine);
        SceneObject& cam = engine->CreateObject("Camera");
        cam.GetTransform().SetPosition({0, 0, -10});
        cam.Add<Camera>().SetOrthographicSize(9.6f); // 100 px per unit
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> x(-5.4f, 5.4f), y(-9.6f, 9.6f), scale(0.5f, 1.5f), turn(0, 360);
        const char* sprites[] = {"UI/button", "UI/popup", "UI/tooltip", "UI/bar_fill"};
        for (int i = 0; i < 1000; ++i) {
            SceneObject& o = engine->CreateObject("sprite" + std::to_string(i));
            o.GetTransform().SetPosition({x(rng), y(rng), 0});
            o.GetTransform().SetLocalScale({scale(rng), scale(rng), 1});
            const float angle = turn(rng);
            if (i % turnedEvery == 0)
                o.GetTransform().SetLocalEulerAngles({0, 0, angle});
            auto& s = o.Add<SpriteRenderer>();
            s.SetSprite(AssetPath{sprites[i % 4]});
            if (i % 3 == 0) {
                s.SetDrawMode(SpriteDrawMode::Sliced);
                s.SetSize({1.6f, 0.7f});
            }
            s.SetColor({1, 1, 1, i % 5 == 0 ? 0.6f : 1.0f});
            s.SetSortingOrder(i % 7);
        }
        for (int i = 0; i < 200; ++i) {
            SceneObject& o = engine->CreateObject("label" + std::to_string(i));
            o.GetTransform().SetPosition({x(rng), y(rng), 0});
            auto& t = o.Add<TextRenderer>();
            t.SetText("Label " + std::to_string(i) + ": 12/30");
            t.Block().SetFontSize(0.3f + 0.1f * static_cast<float>(i % 3));
            t.SetSortingLayerName("AboveAll");
            labels.push_back(&t);
        }
        engine->Step(1.0f / 60);
        engine->Render(); // glyph pages and textures filled once
    }
};

void BM_SoftwareFrame1000Sprites200Labels(benchmark::State& state)
{
    Scene scene;
    for (auto _ : state)
        scene.engine->Render();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SoftwareFrame1000Sprites200Labels)->Unit(benchmark::kMillisecond);

void BM_SoftwareFrameAllSpritesTurned(benchmark::State& state)
{
    Scene scene(1);
    for (auto _ : state)
        scene.engine->Render();
}
BENCHMARK(BM_SoftwareFrameAllSpritesTurned)->Unit(benchmark::kMillisecond);

// The same frame while every label's text changes each frame (countdowns, counters): the
// labels lay out again before they draw.
void BM_SoftwareFrameWithChangingLabels(benchmark::State& state)
{
    Scene scene;
    int tick = 0;
    for (auto _ : state) {
        ++tick;
        for (std::size_t i = 0; i < scene.labels.size(); ++i)
            scene.labels[i]->SetText("Label " + std::to_string(i) + ": " + std::to_string(tick % 60) + "/30");
        scene.engine->Render();
    }
}
BENCHMARK(BM_SoftwareFrameWithChangingLabels)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qel
