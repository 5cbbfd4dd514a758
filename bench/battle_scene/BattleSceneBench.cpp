// The battle client's frame on its real parts: the battle scene "StandardMatchVertical" with a
// bot battle against the offline authority (both seats played by bots), 1080 x 1920.
// - MidBattleFrame: one frame of the battle (the dispatcher's pass, the engine's step with the
//   board view's loop, views and animations) from the sixth turn on, while animations run (a
//   battle binds a view to each card of both decks and the summons; card_views tells how many); /0 without drawing (headless), /1 with the software renderer's draw. The
//   figure to read is the time against the 4 ms budget of a frame's logic and draw submission.
// - EmptySceneFrame: the same scene and frame with no battle attached, the baseline of the run.
// - SoakBattle: whole bot battles, headless: battles per second.
// Each reports the process's peak resident memory so far (peak_rss_mb).
// Run in the build root (./data, ./Bundles) of a release tree.
#include "battle/support/BattleSceneHost.h"

#include "battle/training/TrainingBattle.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>

namespace qel::test {
namespace {

double PeakRssMb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

BattleSceneHost& Host()
{
    static BattleSceneHost host;
    return host;
}

// From the sixth turn on, with animations running (the views of the cards still in play bound).
bool MidBattle()
{
    BoardUI* view = BattleSceneHost::View();
    const Board* board = view ? view->AttachedBoard() : nullptr;
    return board != nullptr && !board->IsCompleted() && board->GetTurn().TurnNumber() >= 6 &&
           AnimationManager::Current().Count() > 0;
}

void MidBattleFrame(benchmark::State& state)
{
    const bool draw = state.range(0) != 0;
    BattleSceneHost& host = Host();
    std::int64_t seed = 0;
    std::unique_ptr<TrainingBattle> battle;
    long frames = 0;
    double cardViews = 0;
    for (auto _ : state) {
        // Frames outside the middle of a battle are played but not timed.
        for (;;) {
            if (!battle || battle->AuthorityCompleted()) {
                battle.reset();
                host.Frame();
                TrainingBattle::Options options;
                options.seed = seed++;
                options.botPlaysLocalSeat = true;
                battle = TrainingBattle::Start(*host.engine, options);
            }
            if (MidBattle())
                break;
            host.Frame();
        }
        cardViews += static_cast<double>(BattleSceneHost::View()->ActiveCardUIs().size());
        const auto begin = std::chrono::steady_clock::now();
        host.Frame(1, draw);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        ++frames;
    }
    battle.reset();
    host.Frame();
    state.counters["peak_rss_mb"] = PeakRssMb();
    state.counters["card_views"] = frames ? cardViews / static_cast<double>(frames) : 0;
}
BENCHMARK(MidBattleFrame)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3000);

void EmptySceneFrame(benchmark::State& state)
{
    const bool draw = state.range(0) != 0;
    BattleSceneHost& host = Host();
    if (BattleSceneHost::View() == nullptr) {
        host.engine->Scenes().LoadScene(GameClientUI::BATTLE_SCENE);
        host.Frame(2);
    }
    for (auto _ : state)
        host.Frame(1, draw);
    state.counters["peak_rss_mb"] = PeakRssMb();
}
BENCHMARK(EmptySceneFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(600);

void SoakBattle(benchmark::State& state)
{
    BattleSceneHost& host = Host();
    std::int64_t seed = 1000;
    long frames = 0;
    for (auto _ : state) {
        TrainingBattle::Options options;
        options.seed = seed++;
        options.botPlaysLocalSeat = true;
        auto battle = TrainingBattle::Start(*host.engine, options);
        for (int i = 0; i < 60 * 60 * 30 && !(battle->AuthorityCompleted() && host.Idle(&battle->Client())); ++i, ++frames)
            host.Frame();
        battle.reset();
        host.Frame();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["frames_per_battle"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["peak_rss_mb"] = PeakRssMb();
}
BENCHMARK(SoakBattle)->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace
} // namespace qel::test
