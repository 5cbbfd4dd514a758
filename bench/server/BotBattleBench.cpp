// Bot-against-bot battles per second, in process, at pacing 0 (no waits), on the packed card
// set: one match at a time (one core) against one match per hardware thread (all cores).

#include "foundation/time/ClockService.h"
#include "foundation/core/Log.h"
#include "platform/FileBundleCache.h"
#include "server/testhost/ClientSpawner.h"
#include "server/match/HeadlessGameData.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

// The game data stays loaded for the whole run; the bundle cache is needed only while it loads,
// and its folder (one per process) goes with it.
void LoadOnce()
{
    static const bool loaded = [] {
        const auto cacheRoot =
            std::filesystem::temp_directory_path() / ("qel-bench-bundles-" + std::to_string(::getpid()));
        std::string error;
        bool ok = false;
        {
            qel::FileBundleCache cache(cacheRoot);
            ok = qel::HeadlessGameData::Load(QEL_BENCH_BUNDLES, cache, &error);
        }
        std::error_code ignored;
        std::filesystem::remove_all(cacheRoot, ignored);
        if (!ok)
            throw std::runtime_error("cannot load the game data: " + error);
        return true;
    }();
    (void)loaded;
}

void BM_BotBattles(benchmark::State& state)
{
    LoadOnce();
    const int concurrency = static_cast<int>(state.range(0));
    const int games = 8 * concurrency;
    qel::ClockService clockService;
    qel::ClientSpawner spawner(std::nullopt, clockService, 0);
    spawner.SetComparison(qel::InProcessMatch::Comparison::MatchEnd);
    int failed = 0, differences = 0;
    for (auto _ : state) {
        const auto summary = spawner.RunTestGames(games, concurrency, nullptr);
        failed += summary.failed;
        differences += summary.boardDifferences;
    }
    state.SetItemsProcessed(state.iterations() * games);
    state.counters["battles_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * games), benchmark::Counter::kIsRate);
    state.counters["failed"] = failed;
    state.counters["differences"] = differences;
}

const int kCores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

BENCHMARK(BM_BotBattles)->Arg(1)->Arg(kCores)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
