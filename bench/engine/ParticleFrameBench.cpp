// A battle frame's effects: 20 particle systems of 200 live particles each and 300 running
// tweens, stepped and drawn (the quads built and handed to a renderer that draws nothing, so
// the figure is the engine's CPU work, not a rasterizer's), beside an empty frame of the same
// engine. The client's budget is 4 ms of CPU per frame at 60 fps.
#include "engine/backends/IRenderer.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace qel;

// Takes the triangles and keeps only a count.
class CountingRenderer final : public IRenderer {
public:
    glm::ivec2 OutputSize() const override { return {1080, 1920}; }
    TextureHandle LoadTexture(std::string_view) override { return TextureHandle{1}; }
    glm::ivec2 TextureSize(TextureHandle) const override { return {64, 64}; }
    void BeginFrame(const FrameView&) override {}
    void DrawTriangles(TextureHandle, std::span<const DrawVertex> vertices, std::span<const std::uint16_t>) override
    {
        vertexCount += vertices.size();
    }
    void EndFrame() override {}
    std::size_t vertexCount = 0;
};

void BM_EffectsFrame(benchmark::State& state)
{
    const bool loaded = state.range(0) != 0;
    auto renderer = std::make_unique<CountingRenderer>();
    CountingRenderer* counting = renderer.get();
    EngineBackends backends;
    backends.renderer = std::move(renderer);
    Engine engine(std::move(backends));
    engine.CreateObject("camera").Add<Camera>().SetOrthographicSize(12);
    std::vector<ParticleSystem*> systems;
    if (loaded) {
        for (int i = 0; i < 20; ++i) {
            SceneObject& o = engine.CreateObject("effect" + std::to_string(i));
            o.GetTransform().SetPosition({static_cast<float>(i % 5) * 2 - 4, static_cast<float>(i / 5) * 4 - 6, 0});
            ParticleSystem& p = o.Add<ParticleSystem>();
            p.maxParticles = 200;
            p.rateOverTime = 400; // refills what dies at once: always at the limit
            p.startLifetime = {0.5f, 1.5f};
            p.startSpeed = {0.5f, 2.0f};
            p.startSize = {0.2f, 0.5f};
            p.shape = ParticleShape::Circle;
            p.texture.path = "Particles/soft_dot";
            p.sizeOverLifetime = {{0, 0.5f}, {0.3f, 1}, {1, 0}};
            p.colourOverLifetime = {{0, Colour{1, 1, 1, 0}}, {0.2f, Colour{1, 1, 1, 1}}, {1, Colour{1, 0.5f, 0.2f, 0}}};
            systems.push_back(&p);
        }
        for (int i = 0; i < 300; ++i) {
            SceneObject& o = engine.CreateObject("tweened" + std::to_string(i));
            Tween t = i % 3 == 0   ? engine.GetTweens().LocalMove(o.GetTransform(), {1, 2, 0}, 1.0f)
                      : i % 3 == 1 ? engine.GetTweens().ScaleTo(o.GetTransform(), {2, 2, 2}, 0.7f)
                                   : engine.GetTweens().PunchPosition(o.GetTransform(), {0.5f, 0.5f, 0}, 1.0f, 3, 0.5f);
            t.SetLoops(-1, i % 2 ? LoopType::Yoyo : LoopType::Restart);
        }
    }
    for (int i = 0; i < 120; ++i) // warm: every system at its limit
        engine.Step(1.0f / 60.0f);
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
        engine.Render();
    }
    std::size_t live = 0;
    for (const ParticleSystem* p : systems)
        live += p->ParticleCount();
    state.counters["particles"] = static_cast<double>(live);
    state.counters["tweens"] = static_cast<double>(engine.GetTweens().ActiveCount());
    state.counters["verts/frame"] = static_cast<double>(counting->vertexCount) / static_cast<double>(state.iterations() + 0);
}
BENCHMARK(BM_EffectsFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
