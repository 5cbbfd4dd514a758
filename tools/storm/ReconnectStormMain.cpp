// reconnect-storm: matches of bot pairs played through a cutting proxy in front of a real battle
// server, which reports to the real test backend; the proxy resets connections in the middle of
// their matches and the bots reconnect by themselves.
//   reconnect-storm [--matches 120] [--cuts 1000] [--timeout 600] [--seed S]
// Run from a build tree (it reads ./Bundles/). At the end it checks that
// - every bot ended its match (none hangs) and both bots of a match agree on its result,
// - no move was lost or applied twice: both mirrors and the battle server's report agree on the
//   winner and the turn the match ended in, and the two mirrors on every hero's and tower's health
//   (a bot cut just before the end learns only the result when it rejoins: its board may stop
//   short of the end, never past it); a storm where more than a quarter of the matches end that
//   way, or where no two boards were compared at all, proves too little and fails,
// - the backend heard of every match once: one "match.start" and one "match.end", no "match.fail".
// It prints one summary line and exits 0 when every check holds, 1 if
// not, 2 for a bad argument.

#include "CuttingProxy.h"

#include "foundation/core/CommandLine.h"
#include "foundation/core/Log.h"
#include "foundation/http/HttpClient.h"
#include "foundation/time/ClockService.h"
#include "net/support/TestBackendProcess.h"
#include "platform/FileBundleCache.h"
#include "rules/board/Board.h"
#include "rules/board/Hero.h"
#include "rules/board/Tower.h"
#include "rules/board/Turn.h"
#include "bots/BotNetworkPlayer.h"
#include "server/botservice/NetworkBot.h"
#include "server/match/HeadlessGameData.h"
#include "server/registry/JoinVerifier.h"
#include "server/support/BattleServerProcess.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/json.hpp>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace qel;

constexpr const char* REPORT_KEY = "storm-report-key";
constexpr const char* JOIN_SECRET = "storm-join-secret-5e1d";

// What one bot's mirror shows at the end of its match, seen from the seat that moved first.
struct EndView {
    bool completed = false;
    bool won = false;
    bool draw = false;
    bool movedFirst = false;
    int turn = 0;
    int moves = 0;  // the moves the mirror knows of
    // Hero, left tower, right tower of the player who moved first, then of the other.
    std::array<int, 6> health{};
    std::array<bool, 4> destroyed{};
};

EndView ViewOf(NetworkBot& bot)
{
    EndView view;
    const NetworkBot::Result result = bot.GetResult();
    view.completed = result.completed;
    view.won = result.won;
    view.draw = result.draw;
    view.movedFirst = result.movedFirst;
    if (BotNetworkPlayer* mirror = bot.Mirror()) {
        view.moves = mirror->AcceptedMoveCount();
        mirror->WithSettledBoard([&](Board* board) {
            if (!board)
                return;
            view.turn = board->GetTurn().TurnNumber();
            // The bot's own side is Player1 on its mirror.
            const Hero* own = board->Player1Hero();
            const Hero* other = board->Player2Hero();
            const Hero* first = view.movedFirst ? own : other;
            const Hero* second = view.movedFirst ? other : own;
            const Hero* heroes[2] = {first, second};
            for (int h = 0; h < 2; ++h) {
                view.health[h * 3] = heroes[h]->Health;
                view.health[h * 3 + 1] = heroes[h]->TowerLeft()->Health;
                view.health[h * 3 + 2] = heroes[h]->TowerRight()->Health;
                view.destroyed[h * 2] = heroes[h]->TowerLeft()->Destroyed;
                view.destroyed[h * 2 + 1] = heroes[h]->TowerRight()->Destroyed;
            }
        });
    }
    return view;
}

struct MatchOutcome {
    std::string token;
    std::string id1;
    std::string id2;
    bool ended = false;
    EndView first;
    EndView second;
};

std::string Arg(const boost::json::value& request, const std::string& name)
{
    for (const auto& pair : request.at("args").as_array())
        if (pair.as_array()[0].as_string() == name)
            return std::string(pair.as_array()[1].as_string());
    return {};
}

}  // namespace

int main(int argc, char** argv)
{
    std::int64_t matches = 120;
    std::int64_t cuts = 1000;
    std::int64_t timeout = 600;
    std::int64_t seed = static_cast<std::int64_t>(std::random_device{}());
    CommandLine line("reconnect-storm", "[options]",
                     "Matches of bot pairs through a proxy that cuts their connections mid-match, against a real\n"
                     "battle server and the test backend; run from a build tree (it reads ./Bundles/). Prints\n"
                     "matches=N cuts=C connections=K hung=H disagreements=D report_faults=R compared=B\n"
                     "ended_by_result=E seconds=S ok|FAILED\n"
                     "and exits 0 when every check holds, 1 when one does not, 2 for a bad argument.\n");
    line.AddInt("--matches", "N", "matches, all played at once", matches, 1, 1000);
    line.AddInt("--cuts", "C", "connections cut in the middle of their matches", cuts, 0, 100000);
    line.AddInt("--timeout", "S", "seconds the run may take before the bots still playing count as hung", timeout, 1,
                86400);
    line.AddInt("--seed", "S", "seed of the choice of connections to cut", seed, 0, 4294967295LL);
    line.SetDefaultText("--seed", "new each run");
    std::string message;
    switch (line.Parse(argc, argv, message)) {
    case CommandLine::Outcome::Help:
        std::fputs(message.c_str(), stdout);
        return 0;
    case CommandLine::Outcome::Error:
        std::fprintf(stderr, "reconnect-storm: %s (reconnect-storm --help lists the options)\n", message.c_str());
        return 2;
    case CommandLine::Outcome::Run:
        break;
    }

    const auto cacheRoot = std::filesystem::temp_directory_path() / ("qel-storm-" + std::to_string(::getpid()));
    {
        std::string error;
        bool loaded = false;
        {
            FileBundleCache cache(cacheRoot);
            loaded = cache.Prepare(error) && HeadlessGameData::Load("./Bundles/", cache, &error);
        }
        std::error_code ignored;
        std::filesystem::remove_all(cacheRoot, ignored);
        if (!loaded) {
            std::fprintf(stderr, "reconnect-storm: cannot load the game data from ./Bundles/: %s\n", error.c_str());
            return 1;
        }
    }

    test::TestBackendProcess backend({"--http-key", REPORT_KEY});
    if (backend.Port() <= 0) {
        std::fprintf(stderr, "reconnect-storm: the test backend did not start\n");
        return 1;
    }
    test::BattleServerProcess::Options options;
    options.withBundles = true;
    options.env = {{"QEL_CALLBACK_URL", backend.Url("/entry.php")},
                   {"QEL_CALLBACK_SECRET", REPORT_KEY},
                   {"QEL_JOIN_SECRET", JOIN_SECRET}};
    test::BattleServerProcess battle(options);
    if (!battle.WaitReady()) {
        std::fprintf(stderr, "reconnect-storm: the battle server did not start:\n%s\n", battle.Output().c_str());
        return 1;
    }
    storm::CuttingProxy proxy(battle.Port(), 2, static_cast<std::uint32_t>(seed));
    const std::string address = "127.0.0.1:" + std::to_string(proxy.Port());

    ClockService clockService;
    boost::asio::io_context io;
    auto work = boost::asio::make_work_guard(io);
    std::vector<std::thread> ioThreads;
    for (int i = 0; i < 4; ++i)
        ioThreads.emplace_back([&io] { io.run(); });

    const auto started = std::chrono::steady_clock::now();
    const auto deadline = started + std::chrono::seconds(timeout);
    const std::string prefix = "storm" + std::to_string(seed) + "-";
    std::vector<std::unique_ptr<NetworkBot>> bots;
    std::vector<MatchOutcome> outcomes(static_cast<std::size_t>(matches));
    for (std::int64_t i = 0; i < matches; ++i) {
        MatchOutcome& outcome = outcomes[static_cast<std::size_t>(i)];
        outcome.token = prefix + std::to_string(i);
        outcome.id1 = outcome.token + "::bot1";
        outcome.id2 = outcome.token + "::bot2";
        for (const std::string& id : {outcome.id1, outcome.id2}) {
            bots.push_back(std::make_unique<NetworkBot>(clockService, io.get_executor(), 0.0));
            bots.back()->Start(id, address, JoinVerifier::Sign(JOIN_SECRET, outcome.token, id), FirstPlayableDeck(),
                               "Bot " + id);
        }
    }

    // The cuts are spread over the run: one every few milliseconds while any match is mid-way.
    std::atomic<bool> playing{true};
    std::thread cutter([&] {
        std::mt19937 random(static_cast<std::uint32_t>(seed) ^ 0x5bd1e995u);
        std::uniform_int_distribution<int> pause(2, 12);
        while (playing.load() && proxy.GetCounts().cuts < cuts) {
            proxy.Cut();
            std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
        }
    });
    int hung = 0;
    for (std::int64_t i = 0; i < matches; ++i) {
        MatchOutcome& outcome = outcomes[static_cast<std::size_t>(i)];
        NetworkBot& first = *bots[static_cast<std::size_t>(2 * i)];
        NetworkBot& second = *bots[static_cast<std::size_t>(2 * i + 1)];
        const auto left = [&] {
            return static_cast<int>(std::max<std::int64_t>(
                0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                       .count()));
        };
        outcome.ended = first.WaitForEnd(left()) && second.WaitForEnd(std::max(left(), 5000));
        if (!outcome.ended) {
            // What a hung bot still shows, to tell where it stopped.
            if (hung++ < 10)
                for (NetworkBot* bot : {&first, &second}) {
                    BotNetworkPlayer* mirror = bot->Mirror();
                    std::string board = "no mirror";
                    if (mirror)
                        mirror->WithSettledBoard([&](Board* b) {
                            board = !b ? std::string("no board")
                                       : "board turn " + std::to_string(b->GetTurn().TurnNumber()) +
                                             (b->IsCompleted() ? " completed" : " not completed");
                        });
                    std::fprintf(stderr,
                                 "%s: hung bot: connected %d, match ready %d, finished %d, ended %d, loop %d, "
                                 "authority's end %d, %s\n",
                                 outcome.token.c_str(), bot->Connected(), bot->MatchReadyReceived(), bot->Finished(),
                                 bot->Ended(), mirror && mirror->LoopRunning(), mirror && mirror->EndOfMatch().has_value(),
                                 board.c_str());
                }
        }
        outcome.first = ViewOf(first);
        outcome.second = ViewOf(second);
    }
    playing = false;
    cutter.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    for (auto& bot : bots)
        bot->Stop();
    const storm::CuttingProxy::Counts counts = proxy.GetCounts();

    // The backend's reports, once the last ones are in (they follow the ends within moments).
    std::map<std::string, std::map<std::string, int>> reports;  // token -> method -> count
    std::map<std::string, boost::json::value> ends;             // token -> its match.end
    for (int attempt = 0; attempt < 100; ++attempt) {
        reports.clear();
        ends.clear();
        HttpRequest request;
        request.url = backend.Url("/_test/requests");
        const HttpResponse response = HttpClient::Perform(request);
        boost::system::error_code ec;
        const boost::json::value all = boost::json::parse(response.body, ec);
        if (!ec && all.is_array())
            for (const auto& entry : all.as_array()) {
                const std::string method(entry.at("method").as_string());
                if (method != "match.start" && method != "match.end" && method != "match.fail")
                    continue;
                // The backend's record hides the token; the players' ids carry it.
                const std::string p1 = Arg(entry, "p1");
                const std::string token = p1.substr(0, p1.find("::"));
                ++reports[token][method];
                if (method == "match.end")
                    ends[token] = entry;
            }
        std::size_t done = 0;
        for (const auto& [token, methods] : reports)
            done += methods.count("match.end") + methods.count("match.fail") > 0;
        if (done >= static_cast<std::size_t>(matches))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }

    int disagreements = 0;
    int reportFaults = 0;
    int staleEnds = 0;  // matches where a bot learnt the end only from the result
    int compared = 0;   // matches whose two mirrors' boards were compared
    auto fault = [](int& counter, const std::string& token, const std::string& what) {
        if (counter++ < 10)
            std::fprintf(stderr, "%s: %s\n", token.c_str(), what.c_str());
    };
    for (const MatchOutcome& outcome : outcomes) {
        const auto& methods = reports[outcome.token];
        const auto count = [&](const char* method) {
            const auto found = methods.find(method);
            return found == methods.end() ? 0 : found->second;
        };
        if (count("match.start") != 1 || count("match.end") != 1 || count("match.fail") != 0)
            fault(reportFaults, outcome.token,
                  "reported " + std::to_string(count("match.start")) + " start, " + std::to_string(count("match.end")) +
                      " end, " + std::to_string(count("match.fail")) + " fail");
        if (!outcome.ended)
            continue;
        const EndView& a = outcome.first;
        const EndView& b = outcome.second;
        if (!a.completed || !b.completed || a.movedFirst == b.movedFirst ||
            !(a.draw ? b.draw : (!b.draw && a.won != b.won))) {
            fault(disagreements, outcome.token, "the bots disagree on the result");
            continue;
        }
        const auto end = ends.find(outcome.token);
        if (end == ends.end())
            continue;
        const std::string winner = Arg(end->second, "winner");
        const std::string expectedWinner = a.draw ? "" : a.won ? outcome.id1 : outcome.id2;
        const int turn = std::atoi(Arg(end->second, "turnNum").c_str());
        // A bot cut just before the end rejoins after it and hears only the result: its board
        // stops where its last echo left it, short of the end, never past it. Two mirrors that
        // know the same moves must stand on the same board.
        if (a.moves != b.moves) {
            ++staleEnds;
        } else {
            ++compared;
            if (a.turn != b.turn || a.health != b.health || a.destroyed != b.destroyed)
                fault(disagreements, outcome.token,
                      "the two mirrors end on different boards after the same " + std::to_string(a.moves) + " moves");
        }
        if (winner != expectedWinner || a.turn > turn || b.turn > turn)
            fault(disagreements, outcome.token,
                  "the report (winner " + (winner.empty() ? std::string("none") : winner) + ", turn " +
                      std::to_string(turn) + ") differs from the mirrors (winner " +
                      (expectedWinner.empty() ? std::string("none") : expectedWinner) + ", turn " +
                      std::to_string(a.turn) + ")");
    }

    work.reset();
    io.stop();
    for (auto& thread : ioThreads)
        thread.join();
    proxy.Stop();

    // Matches that end by the result alone have their boards unchecked: too many of them, or no
    // comparison at all, and the run would pass without showing that no move was lost.
    const bool enoughCompared = compared > 0 && staleEnds * 4 <= matches;
    if (!enoughCompared)
        std::fprintf(stderr, "reconnect-storm: only %d of %lld matches had their boards compared (%d ended by the "
                     "result alone; at most a quarter may)\n", compared, static_cast<long long>(matches), staleEnds);
    const bool ok = hung == 0 && disagreements == 0 && reportFaults == 0 && counts.cuts == cuts && enoughCompared;
    std::printf("matches=%lld cuts=%lld connections=%lld hung=%d disagreements=%d report_faults=%d compared=%d "
                "ended_by_result=%d seconds=%.1f %s\n",
                static_cast<long long>(matches), static_cast<long long>(counts.cuts),
                static_cast<long long>(counts.accepted), hung, disagreements, reportFaults, compared, staleEnds,
                seconds, ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
