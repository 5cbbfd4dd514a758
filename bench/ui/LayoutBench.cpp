// Frames of laid-out screens against a frame of as many plain per-frame components: what the
// layout chains, the list layout and the scroller add to a client frame.
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/SceneObject.h"
#include "ui/layout/LayoutBox.h"
#include "ui/layout/LayoutElement.h"
#include "ui/layout/LayoutZone.h"
#include "ui/lists/QelLayoutBase.h"
#include "ui/scrolling/ScrollSupport.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace qel {
namespace {

class Ticker final : public Component {
public:
    float y = 0;

protected:
    void OnFrame() override { GetTransform().SetLocalPosition({0, y += 0.001f, 0}); }
};

std::unique_ptr<Engine> MakeEngine()
{
    auto engine = std::make_unique<Engine>();
    engine->GetScreen().SetSize(1080, 1920);
    SceneObject& camera = engine->CreateObject("Camera");
    camera.GetTransform().SetLocalPosition({0, 0, -10});
    camera.Add<Camera>().SetOrthographicSize(9.6f);
    return engine;
}

// Baseline: objects whose component moves them every frame.
void BM_FramePlainComponents(benchmark::State& state)
{
    auto engine = MakeEngine();
    for (int i = 0; i < state.range(0); ++i)
        engine->CreateObject("Plain").Add<Ticker>();
    engine->Step(1.0f / 60);
    for (auto _ : state)
        engine->Step(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FramePlainComponents)->Arg(1000);

// Elements laid out with Fit under a margin box in a safe-area zone under the camera view.
void BM_FrameLaidOutElements(benchmark::State& state)
{
    auto engine = MakeEngine();
    engine->GetScreen().SetSafeArea({0, 0, 1080, 1824});
    SceneObject& zone = engine->CreateObject("Zone");
    zone.Add<LayoutZone>().zone = LayoutZone::Zone::SafeViewable;
    SceneObject& box = engine->CreateObject("Box", &zone.GetTransform());
    box.Add<LayoutBox>().margin = BoxDistance(5, 5, 5, 5);
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject& o = engine->CreateObject("Element", &box.GetTransform());
        o.SetActive(false);
        auto& e = o.Add<LayoutElement>();
        e.strategy = LayoutElement::Size::Fit;
        e.position = LayoutElement::Position::TopLeft;
        e.size = {2, 1};
        o.SetActive(true);
    }
    engine->Step(1.0f / 60);
    for (auto _ : state)
        engine->Step(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameLaidOutElements)->Arg(1000);

// A scrolled column of rows with colliders.
void BM_FrameScrolledColumn(benchmark::State& state)
{
    auto engine = MakeEngine();
    SceneObject& area = engine->CreateObject("Scroll");
    area.SetActive(false);
    auto& scroll = area.Add<ScrollSupport>();
    SceneObject& content = engine->CreateObject("Content", &area.GetTransform());
    content.Add<BoxCollider2D>().SetSize({8, 1});
    auto& column = content.Add<QelVLayout>();
    column.viewport = content;
    column.yGap = 0.2f;
    for (int i = 0; i < state.range(0); ++i)
        engine->CreateObject("Row", &content.GetTransform()).Add<BoxCollider2D>().SetSize({8, 1});
    scroll.scrollObject = content;
    area.SetActive(true);
    engine->Step(1.0f / 60);
    scroll.SetScroll(50);
    for (auto _ : state)
        engine->Step(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameScrolledColumn)->Arg(1000);

} // namespace
} // namespace qel
