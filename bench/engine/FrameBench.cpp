// One engine frame at client scale: 5,000 objects whose components each have a frame hook,
// plus 1,000 running tweens. The client's budget is 4 ms of CPU per frame at 60 fps.
#include "engine/core/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <benchmark/benchmark.h>

namespace {

using namespace qel;

// A small per-frame step, as a widget or view does: read the clock, move a little.
class Bobbing : public Component {
protected:
    void OnFrame() override
    {
        Transform& t = GetTransform();
        glm::vec3 p = t.LocalPosition();
        p.x += GetEngine().Time().DeltaTime() * 0.01f;
        t.SetLocalPosition(p);
    }
};

void BM_Frame(benchmark::State& state)
{
    const int objects = static_cast<int>(state.range(0));
    const int tweens = static_cast<int>(state.range(1));
    Engine engine;
    std::vector<SceneObject*> made;
    for (int i = 0; i < objects; ++i) {
        // Shallow trees, like screens: a parent every 10 objects.
        Transform* parent = i % 10 == 0 || made.empty() ? nullptr : &made[static_cast<std::size_t>(i - i % 10)]->GetTransform();
        SceneObject& o = engine.CreateObject("o" + std::to_string(i), parent);
        o.Add<Bobbing>();
        made.push_back(&o);
    }
    auto restart = [&](int i) {
        Transform& t = made[static_cast<std::size_t>(i % objects)]->GetTransform();
        engine.GetTweens().ScaleTo(t, glm::vec3(i % 2 ? 2.0f : 0.5f), 1000.0f);
    };
    for (int i = 0; i < tweens; ++i)
        restart(i);
    engine.Step(1.0f / 60.0f); // start pass
    for (auto _ : state)
        engine.Step(1.0f / 60.0f);
    state.counters["tweens"] = static_cast<double>(engine.GetTweens().ActiveCount());
}
BENCHMARK(BM_Frame)->Args({5000, 1000})->Args({5000, 0})->Unit(benchmark::kMillisecond);

} // namespace
