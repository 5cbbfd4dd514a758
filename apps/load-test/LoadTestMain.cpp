// load-test: in-process bot-against-bot matches.
//   load-test [--pacing S]                  the spawner's start: one match, its moves and result
//   load-test --games N [--pacing S] [--concurrency C]
// Options: --data DIR (game data folder, default ./Bundles/), --verbose (every match log line).
// The last line of every run is the summary:
//   games=N p1_wins=A p2_wins=B draws=C battles_per_s=X

#include "foundation/time/ClockService.h"
#include "foundation/core/Log.h"
#include "server/testhost/ClientSpawner.h"
#include "platform/FileBundleCache.h"
#include "server/match/HeadlessGameData.h"

#include <charconv>
#include <filesystem>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace {

struct Options {
    std::optional<int> games;
    double pacing = 1.0;
    int concurrency = 0;
    std::string data = "./Bundles/";
    bool verbose = false;
};

bool ParseInt(std::string_view text, int& out)
{
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

bool ParseDouble(std::string_view text, double& out)
{
    try {
        std::size_t used = 0;
        out = std::stod(std::string(text), &used);
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<Options> Parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--games" && hasValue) {
            int games = 0;
            if (!ParseInt(argv[++i], games) || games < 1)
                return std::nullopt;
            options.games = games;
        } else if (arg == "--pacing" && hasValue) {
            if (!ParseDouble(argv[++i], options.pacing) || options.pacing < 0)
                return std::nullopt;
        } else if (arg == "--concurrency" && hasValue) {
            if (!ParseInt(argv[++i], options.concurrency) || options.concurrency < 1)
                return std::nullopt;
        } else if (arg == "--data" && hasValue) {
            options.data = argv[++i];
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

} // namespace

int main(int argc, char** argv)
{
    const auto options = Parse(argc, argv);
    if (!options) {
        std::cerr << "usage: load-test [--games N] [--pacing S] [--concurrency C] [--data DIR] [--verbose]\n";
        return 2;
    }
    std::mutex outputMutex;
    auto print = [&](const std::string& line) {
        std::lock_guard lock(outputMutex);
        std::cout << line << '\n';
    };
    const bool verbose = options->verbose;
    qel::Log::SetLogMethod([&, verbose](std::string_view message, qel::Log::Severity severity) {
        if (verbose || severity >= qel::Log::Severity::Warning)
            print(std::string(qel::Log::SeverityName(severity)) + ": " + std::string(message));
    }, verbose ? qel::Log::Severity::Debug : qel::Log::Severity::Warning);

    std::string error;
    qel::FileBundleCache cache(std::filesystem::temp_directory_path() / "qel-load-test-bundles");
    if (!qel::HeadlessGameData::Load(options->data, cache, &error)) {
        std::cerr << "load-test: cannot load the game data from " << options->data << ": " << error << '\n';
        return 1;
    }

    qel::ClockService clockService;
    qel::ClientSpawner spawner(std::nullopt, clockService, options->pacing);
    spawner.SetComparison(qel::ServerGameTest::Comparison::MatchEnd);
    qel::ServerGameTest::LogFunction serverLog;
    if (verbose)
        serverLog = [&](const std::string& message, int) { print(message); };

    qel::ClientSpawner::Summary summary;
    if (!options->games) {
        summary = spawner.Start(serverLog, [&](const std::string& line, int) { print(line); });
    } else {
        const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        summary = spawner.RunTestGames(*options->games, options->concurrency > 0 ? options->concurrency : cores, serverLog);
    }
    char line[256];
    std::snprintf(line, sizeof line, "failed=%d board_differences=%d comparisons=%d seconds=%.3f", summary.failed,
                  summary.boardDifferences, summary.comparisons, summary.seconds);
    print(line);
    const double rate = summary.seconds > 0 ? summary.games / summary.seconds : 0.0;
    std::snprintf(line, sizeof line, "games=%d p1_wins=%d p2_wins=%d draws=%d battles_per_s=%.2f", summary.games,
                  summary.p1Wins, summary.p2Wins, summary.draws, rate);
    print(line);
    return summary.failed == 0 && summary.boardDifferences == 0 ? 0 : 1;
}
