// Reading authored prefabs: a screen-sized file (about 90 KB) and a large one (about 720 KB) of
// the same shape, so the ratio of the two times shows whether reading grows with the file's size
// or faster. The client reads many prefabs at start.
#include "engine/prefabs/Prefab.h"

#include <boost/json/parse.hpp>

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Nested panels as screens author them: every node has a sprite, and groups of children a few
// levels deep.
void AppendNode(std::string& out, int depth, int index, int fanOut)
{
    out += R"({"name": "node)" + std::to_string(depth) + "_" + std::to_string(index) +
           R"(", "position": [1, 2, 3], "components": [{"type": "SpriteRenderer", "sprite": "Cards/Frame",)"
           R"( "color": [1, 1, 1, 1], "sortingOrder": )" +
           std::to_string(depth) + "}]";
    if (depth > 0) {
        out += R"(, "children": [)";
        for (int i = 0; i < fanOut; ++i) {
            if (i)
                out += ", ";
            AppendNode(out, depth - 1, i, fanOut);
        }
        out += "]";
    }
    out += "}";
}

std::string MakePrefab(int groups)
{
    std::string out = R"({"name": "root", "children": [)";
    for (int i = 0; i < groups; ++i) {
        if (i)
            out += ", ";
        AppendNode(out, 5, i, 3);
    }
    return out + "]}";
}

// A deep tree: a chain of nested panels 60 levels down with long names (as generated layouts
// name them), each level holding `leaves` sprites.
std::string MakeDeepPrefab(int leaves)
{
    std::string out;
    for (int depth = 0; depth < 60; ++depth) {
        out += R"({"name": "panel)" + std::to_string(depth) + std::string(200, '_') + R"(", "children": [)";
        for (int i = 0; i < leaves; ++i) {
            AppendNode(out, 0, i, 0);
            out += ", ";
        }
    }
    out += R"({"name": "bottom"})";
    for (int depth = 0; depth < 60; ++depth)
        out += "]}";
    return out;
}

void BM_PrefabParse(benchmark::State& state)
{
    const std::string json = state.range(1) ? MakeDeepPrefab(static_cast<int>(state.range(0)))
                                            : MakePrefab(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto prefab = qel::Prefab::Parse(json, "bench");
        benchmark::DoNotOptimize(prefab);
    }
    state.counters["KB"] = static_cast<double>(json.size()) / 1024.0;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(json.size()));
}
// The baseline: the JSON parse alone, which every reading of the same text pays.
void BM_PrefabJsonOnly(benchmark::State& state)
{
    const std::string json = state.range(1) ? MakeDeepPrefab(static_cast<int>(state.range(0)))
                                            : MakePrefab(static_cast<int>(state.range(0)));
    boost::json::parse_options options;
    options.max_depth = 4 * 64 + 16; // as the reader allows
    for (auto _ : state) {
        auto value = boost::json::parse(json, {}, options);
        benchmark::DoNotOptimize(value);
    }
    state.counters["KB"] = static_cast<double>(json.size()) / 1024.0;
}
BENCHMARK(BM_PrefabJsonOnly)->Args({1, 0})->Args({8, 0})->Args({10, 1})->Args({80, 1})->Unit(benchmark::kMillisecond);

BENCHMARK(BM_PrefabParse)->Args({1, 0})->Args({8, 0})->Args({10, 1})->Args({80, 1})->Unit(benchmark::kMillisecond);

} // namespace
