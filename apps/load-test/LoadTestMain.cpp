// load-test: in-process bot-against-bot matches on the packed game data.
//   load-test [options]              one match, printed move by move, then its result
//   load-test --games N [options]    N matches, only the summary
//   load-test --tcp HOST:PORT [--games N] [options]
//                                    N matches of bot pairs over TCP against a running battle server
//   load-test --tcp HOST:PORT --passive [--games N] [--spread S] [--timeout S]
//                                    N passive bots that join at random moments and never play
// With --tcp the bots sign their joins with QEL_JOIN_SECRET when it is set.
// Standard output carries what a user reads (the match, the result, the summary lines);
// standard error carries the engine log at the level of --log-level and every error.
// Exit status: 0 all matches ended by the rules with agreeing boards, 1 a failure, 2 bad arguments.

#include "foundation/core/CommandLine.h"
#include "foundation/core/Log.h"
#include "foundation/core/QelUtilities.h"
#include "foundation/core/SystemRandom.h"
#include "foundation/time/ClockService.h"
#include "platform/FileBundleCache.h"
#include "server/match/HeadlessGameData.h"
#include "server/testhost/ClientSpawner.h"
#include "server/testhost/MatchPrinter.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Filled by the command line parse in main; a field keeps the value written here when its option
// is absent. For games and concurrency 0 means "not given": their registered ranges start at 1, so
// a user cannot ask for 0.
struct Options {
    std::int64_t games = 0; // 0: one printed match
    std::int64_t seed = 0;
    double pacing = 0;
    // Left at 0, the count is chosen later by mode: the number of cores for matches in this
    // process, all the matches at once over TCP.
    std::int64_t concurrency = 0;
    std::string data = "./Bundles/";
    // Empty means the default cache root is used, and the run fails if that root could not be
    // determined.
    std::string cacheDir;
    std::string logLevel = "warning";
    std::string tcp;
    std::int64_t timeout = 300;
    double spread = 80;
    bool passive = false;
    bool verbose = false;
};

// Lines of both streams, whole and in order, from any thread.
class Output {
public:
    void Result(const std::string& line) { Write(stdout, line); }
    void Error(const std::string& line) { Write(stderr, line); }

private:
    // One mutex guards both streams, so a log line from a match thread cannot land between the
    // text and the newline of a result line, even when both streams go to the same terminal or
    // file.
    void Write(std::FILE* stream, const std::string& line)
    {
        std::lock_guard lock(_mutex);
        std::fputs(line.c_str(), stream);
        std::fputc('\n', stream);
        // Standard output is buffered in blocks when it goes to a pipe or file. Without the flush
        // its lines would show up long after error lines that were written later.
        std::fflush(stream);
    }
    std::mutex _mutex;
};

// Turns a --log-level word into the number the log sink and the spawner are given. A name matching
// none of the four severities falls through to "off", so a new word in the option's choice list
// needs a branch here too, or it silences the log.
int LogLevelOf(const std::string& name)
{
    using Severity = qel::Log::Severity;
    if (name == "debug")
        return static_cast<int>(Severity::Debug);
    if (name == "info")
        return static_cast<int>(Severity::Info);
    if (name == "warning")
        return static_cast<int>(Severity::Warning);
    if (name == "fatal")
        return static_cast<int>(Severity::Fatal);
    return static_cast<int>(Severity::Fatal) + 1; // off
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    // The standard lets hardware_concurrency return 0 when the count is unknown; at least 1 keeps
    // the default concurrency valid.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // The product wraps at 32 bits, so the seed stays within the range --seed accepts. The
    // multiplier is odd, so different ticks give different seeds, and neighbouring ones land far
    // apart: tick 1 gives 2654435761, tick 2 gives 1013904226.
    options.seed = static_cast<std::uint32_t>(qel::SystemRandom::TickCountMs()) * 2654435761u % 4294967296u;
    std::string defaultCacheError;
    // Looked up before parsing because the help text shows the folder. A failure here is only kept
    // in defaultCacheError; it matters later, and only if --cache-dir was not given.
    const auto defaultCache = qel::FileBundleCache::DefaultRoot(defaultCacheError);

    qel::CommandLine line("load-test", "[options]",
                          "Plays bot-against-bot matches in this process on the game data of --data.\n"
                          "Without --games: one match, printed move by move (P1 moves first), then its result.\n"
                          "With --games N: N matches at once on --concurrency threads, printing only the summary.\n"
                          "Both end with two summary lines:\n"
                          "  failed=F board_differences=D comparisons=C seconds=S\n"
                          "  games=N p1_wins=A p2_wins=B draws=C battles_per_s=X\n"
                          "comparisons counts the times both bots' mirror boards were compared with the\n"
                          "authoritative board: once per match, at its end; board_differences counts the differing\n"
                          "fields those comparisons found.\n"
                          "With --tcp the bots join the battle server there; when the environment variable\n"
                          "QEL_JOIN_SECRET is set (the server's joinSecret) each bot signs its join with it.\n"
                          "The engine log goes to standard error.");
    line.AddInt("--games", "N", "play N matches and print only the summary", options.games, 1, 1000000);
    line.SetDefaultText("--games", "one printed match");
    // The upper bound is the largest 32-bit value, so the later cast to std::uint32_t loses
    // nothing and the printed seed can be passed back unchanged.
    line.AddInt("--seed", "S", "seed of the run's random draws (decks, first player, the bots' choices); the same "
                "seed plays the same single match again", options.seed, 0, 4294967295);
    line.SetDefaultText("--seed", "new each run, printed first");
    line.AddNumber("--pacing", "F", "x real time",
                   "scale of every wait of the matches and bots: 0 plays without waiting, 1 waits as long as "
                   "a live match (minutes per match)",
                   options.pacing, 0, 100);
    line.AddInt("--concurrency", "C", "matches played at a time with --games", options.concurrency, 1, 4096);
    line.SetDefaultText("--concurrency", std::to_string(cores) + ", the number of cores");
    line.AddText("--data", "DIR", "folder of ver.json and the bundles it lists", options.data);
    line.AddText("--cache-dir", "DIR", "bundle cache folder", options.cacheDir);
    line.SetDefaultText("--cache-dir", defaultCache ? defaultCache->string() : "$XDG_CACHE_HOME/qel/bundles");
    line.AddChoice("--log-level", "lowest engine log level written to standard error", options.logLevel,
                   {"debug", "info", "warning", "fatal", "off"});
    line.AddText("--tcp", "HOST:PORT",
                 "play over TCP against the battle server there: each match is two bots that join it with "
                 "a token of their own",
                 options.tcp);
    line.SetDefaultText("--tcp", "in this process");
    line.AddInt("--timeout", "S", "with --tcp, seconds a match may take before it counts as failed", options.timeout, 1,
                86400);
    line.AddFlag("--passive", "with --tcp: --games bots that each join a match of their own at a random moment "
                 "within --spread seconds, never play, and stay until --timeout seconds have passed; a bot not "
                 "connected at the end counts as failed", options.passive);
    line.AddNumber("--spread", "S", "s", "with --passive, the time over which the bots join", options.spread, 0, 3600);
    line.AddFlag("--verbose", "same as --log-level debug", options.verbose);

    Output output;
    const std::string helpHint = " (load-test --help lists the options)";
    std::string message;
    // After Parse, message holds either the help text or the reason for the error. Help was asked
    // for, so it goes to standard output with status 0; a bad argument goes to standard error with
    // status 2.
    switch (line.Parse(argc, argv, message)) {
    case qel::CommandLine::Outcome::Help:
        std::fputs(message.c_str(), stdout);
        return 0;
    case qel::CommandLine::Outcome::Error:
        output.Error("load-test: " + message + helpHint);
        return 2;
    case qel::CommandLine::Outcome::Run:
        break;
    }
    // Given separates a level the user typed from the default "warning", which must not clash with
    // --verbose. So --verbose alone and --verbose --log-level debug both pass, while --verbose
    // --log-level info is refused.
    if (options.verbose && line.Given("--log-level") && options.logLevel != "debug") {
        output.Error("load-test: --verbose is --log-level debug; it cannot go with --log-level " + options.logLevel +
                     helpHint);
        return 2;
    }
    // Must come after the conflict check: once the level is overwritten with "debug", the clash
    // could no longer be seen.
    if (options.verbose)
        options.logLevel = "debug";
    // The spread field has a usable default of 80, so its value cannot tell whether the option was
    // typed; Given can.
    if ((options.passive || line.Given("--spread")) && options.tcp.empty()) {
        output.Error("load-test: --passive and --spread need --tcp" + helpHint);
        return 2;
    }
    if (line.Given("--spread") && !options.passive) {
        output.Error("load-test: --spread goes with --passive" + helpHint);
        return 2;
    }
    std::optional<std::string> joinSecret;
    // A variable that is set but empty counts as unset, so the bots then join without signing.
    if (const char* secret = std::getenv("QEL_JOIN_SECRET"); secret && *secret)
        joinSecret = secret;
    if (!options.tcp.empty()) {
        // An address that cannot serve is an error now, not after the time-out of every match.
        const auto colon = options.tcp.rfind(':');
        // The split is at the last colon, and both sides must hold text: "host" has no colon,
        // ":7000" has no host and "host:" has no port.
        if (colon == std::string::npos || colon == 0 || colon + 1 == options.tcp.size()) {
            output.Error("load-test: --tcp needs HOST:PORT, not \"" + options.tcp + "\"" + helpHint);
            return 2;
        }
        boost::asio::io_context resolving;
        boost::asio::ip::tcp::resolver resolver(resolving);
        boost::system::error_code ec;
        // A blocking lookup, so its io_context never needs to run. The error_code overload reports
        // a failure without throwing. The addresses found are dropped, as the spawner is given the
        // original text. The arguments were well formed, so a failed lookup exits with 1, not 2.
        resolver.resolve(options.tcp.substr(0, colon), options.tcp.substr(colon + 1), ec);
        if (ec) {
            output.Error("load-test: --tcp " + options.tcp + ": the address does not resolve: " + ec.message());
            return 1;
        }
    }
    // Over TCP --concurrency may stand without --games, because a missing --games then counts as
    // one match.
    if (options.concurrency > 0 && options.games == 0 && options.tcp.empty()) {
        output.Error("load-test: --concurrency needs --games (the single match runs on its own)" + helpHint);
        return 2;
    }

    // The sink keeps the severities of --log-level and above, so a text below it is never built.
    const int level = LogLevelOf(options.logLevel);
    qel::Log::SetLogLevel(level);
    qel::Log::SetLogMethod(
        [&output](std::string_view text, qel::Log::Severity severity) {
            output.Error(std::string(qel::Log::SeverityName(severity)) + ": " + std::string(text));
        },
        static_cast<qel::Log::Severity>(level));
    // The match's own log: 0 debug, 1 trace (info), 2 warning, the numbers of the severities; a
    // match builds only the texts of the levels --log-level keeps (see SetLogMinimum below).
    qel::InProcessMatch::LogFunction serverLog;
    // Match texts go no higher than warning, so at "fatal" and "off" the function stays empty.
    if (level <= static_cast<int>(qel::Log::Severity::Warning))
        serverLog = [&output](const std::string& text, int textLevel) {
            // Levels 0 and 1 are cast straight to the severity of the same number; 2 and anything
            // above it is reported as a warning.
            const auto severity = textLevel >= 2 ? qel::Log::Severity::Warning : static_cast<qel::Log::Severity>(textLevel);
            output.Error(std::string(qel::Log::SeverityName(severity)) + ": " + text);
        };

    std::string error;
    std::filesystem::path cacheRoot;
    if (!options.cacheDir.empty()) {
        cacheRoot = options.cacheDir;
    } else if (defaultCache) {
        cacheRoot = *defaultCache;
    } else {
        output.Error("load-test: no bundle cache folder: " + defaultCacheError + "; give one with --cache-dir");
        return 1;
    }
    qel::FileBundleCache cache(cacheRoot);
    // The cache folder has to be ready before the game data is loaded through it. Either failure
    // ends the run with status 1 before a match starts.
    if (!cache.Prepare(error)) {
        output.Error("load-test: " + error + " (give another one with --cache-dir)");
        return 1;
    }
    if (!qel::HeadlessGameData::Load(options.data, cache, &error)) {
        output.Error("load-test: cannot load the game data from " + options.data + ": " + error);
        return 1;
    }

    const auto seed = static_cast<std::uint32_t>(options.seed);
    // The shared generator is seeded before the spawner exists, so no draw of the spawner or its
    // matches can come ahead of the seed.
    qel::QelUtilities::SeedRandom(seed);
    qel::ClockService clockService;
    // Declared after the clock it is given, so it is destroyed first.
    qel::ClientSpawner spawner(std::nullopt, clockService, options.pacing);
    // Load runs compare each mirror once, at the end of its match.
    spawner.SetComparison(qel::InProcessMatch::Comparison::MatchEnd);
    spawner.SetLogMinimum(level);
    qel::ClientSpawner::Summary summary;
    if (!options.tcp.empty()) {
        // The connections run on a pool of their own; the bots' loops have their own threads.
        boost::asio::io_context io;
        // Without the guard, run() would return at once in each thread, since no connection has
        // queued any work yet, and the bots would have no thread to serve their sockets.
        auto work = boost::asio::make_work_guard(io);
        std::vector<std::thread> ioThreads;
        // Half the cores, but never fewer than two threads: 1 core gives 2, 8 cores give 4.
        for (unsigned i = 0; i < std::max(2u, cores / 2); ++i)
            ioThreads.emplace_back([&io] { io.run(); });
        const int games = static_cast<int>(std::max<std::int64_t>(options.games, 1));
        // Without --concurrency all the matches run at once, unlike the in-process mode, which
        // stops at the number of cores.
        const int concurrency = static_cast<int>(options.concurrency > 0 ? options.concurrency : games);
        output.Result("seed " + std::to_string(seed));
        spawner.SetJoinSecret(joinSecret);
        if (options.passive)
            summary = spawner.SpawnPassiveBots(options.tcp, qel::ClientSpawner::NewTokenPrefix(), games,
                                               io.get_executor(), options.spread, static_cast<double>(options.timeout));
        else
            summary = spawner.SpawnBots(options.tcp, qel::ClientSpawner::NewTokenPrefix(), games, concurrency,
                                        io.get_executor(), static_cast<int>(options.timeout));
        // The guard is released and the context stopped, so run() returns even if handlers are
        // still pending. Each thread must then be joined while io still exists; destroying a
        // joinable std::thread would terminate the process.
        work.reset();
        io.stop();
        for (auto& thread : ioThreads)
            thread.join();
    } else if (options.games == 0) {
        // Only the printed match needs card names, so the load modes skip the text table and
        // cannot fail on it.
        const auto texts = qel::HeadlessGameData::LoadTextTable(cache, "en", &error);
        if (!texts) {
            output.Error("load-test: cannot read the card names: " + error);
            return 1;
        }
        output.Result("seed " + std::to_string(seed) + " (load-test --seed " + std::to_string(seed) +
                      " plays this match again)");
        qel::MatchPrinter printer(*texts, [&output](const std::string& text) { output.Result(text); });
        spawner.SetObserver(&printer);
        summary = spawner.Start(serverLog, nullptr);
        // The printer dies at the end of this block while the spawner lives on, so the pointer is
        // taken back here.
        spawner.SetObserver(nullptr);
    } else {
        output.Result("seed " + std::to_string(seed));
        // With --games 100 on 8 cores and no --concurrency, 8 matches are played at a time.
        const int concurrency = static_cast<int>(options.concurrency > 0 ? options.concurrency : cores);
        summary = spawner.RunTestGames(static_cast<int>(options.games), concurrency, serverLog);
    }

    char text[256];
    std::snprintf(text, sizeof text, "failed=%d board_differences=%d comparisons=%d seconds=%.3f", summary.failed,
                  summary.boardDifferences, summary.comparisons, summary.seconds);
    output.Result(text);
    // Guards the division for a run that took no measurable time. As an example, 500 games in 2.5
    // seconds print battles_per_s=200.00.
    const double rate = summary.seconds > 0 ? summary.games / summary.seconds : 0.0;
    std::snprintf(text, sizeof text, "games=%d p1_wins=%d p2_wins=%d draws=%d battles_per_s=%.2f", summary.games,
                  summary.p1Wins, summary.p2Wins, summary.draws, rate);
    output.Result(text);
    // Zero differences prove nothing when no board was compared, so an in-process run that
    // finished matches without a single comparison fails instead of passing as clean.
    if (options.tcp.empty() && summary.games > 0 && summary.comparisons == 0) {
        output.Error("load-test: no move was played, so nothing was compared");
        return 1;
    }
    // Wins and draws do not affect the status: failed=0 with board_differences=3 still exits with
    // 1.
    return summary.failed == 0 && summary.boardDifferences == 0 ? 0 : 1;
}
