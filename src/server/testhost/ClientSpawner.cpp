/*
 * Runs batches of bot matches, either inside the process or over the network against a server
 * address, and adds up their outcomes. The batch runners share one scheme: a few threads take
 * match numbers from an atomic counter, play each match to its end, and add the result to a common
 * summary under a mutex. The passive variant instead starts single bots from the calling thread at
 * random moments and checks which are still connected at the end. Network bots get their join
 * tokens from JoinToken, which signs them when a secret is set.
 */
#include "server/testhost/ClientSpawner.h"

#include "server/botservice/NetworkBot.h"
#include "foundation/time/ClockService.h"
#include "foundation/core/EngineLog.h"
#include "bots/PacedSleeper.h"
#include "server/registry/JoinVerifier.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <random>
#include <thread>

namespace qel {

ClientSpawner::ClientSpawner(std::optional<AIBotConfig> config, ClockService& clockService, double pacing)
    : _config(std::move(config)), _clockService(clockService), _pacing(pacing)
{
}

// The settings are handed over here, before the caller starts or runs the game, so a later change
// to the spawner does not reach games already made. Index 3 gives the name "sgt3".
std::unique_ptr<InProcessMatch> ClientSpawner::MakeGame(int index, InProcessMatch::LogFunction log,
                                                        InProcessMatch::LogFunction onMove)
{
    auto game = std::make_unique<InProcessMatch>("sgt" + std::to_string(index), _config, std::move(log), _clockService,
                                                 _pacing, std::move(onMove));
    game->SetComparison(_comparison);
    game->SetObserver(_observer);
    game->SetLogMinimum(_logMinimum);
    return game;
}

std::vector<std::unique_ptr<InProcessMatch>> ClientSpawner::SpawnTestGames(int count, InProcessMatch::LogFunction log,
                                                                           InProcessMatch::LogFunction onMove)
{
    std::vector<std::unique_ptr<InProcessMatch>> games;
    for (int i = 0; i < count; ++i) {
        // The callbacks are copied and not moved, because each further game needs them too.
        games.push_back(MakeGame(i, log, onMove));
        games.back()->Start();
    }
    return games;
}

// Each game lands in exactly one of failed, draws, p1Wins and p2Wins, so these add up to games.
// Board comparisons are added first and therefore count for failed games as well. The caller must
// hold the summary's lock when several threads count.
void ClientSpawner::Count(const InProcessMatch& game, Summary& summary)
{
    ++summary.games;
    summary.boardDifferences += game.BoardDifferences();
    summary.comparisons += game.Comparisons();
    const auto result = game.Result();
    if (!result) {
        ++summary.failed;
        return;
    }
    if (result->winner.empty())
        ++summary.draws;
    else if (result->winner == result->p1)
        ++summary.p1Wins;
    else
        ++summary.p2Wins;
}

ClientSpawner::Summary ClientSpawner::RunTestGames(int count, int concurrency, InProcessMatch::LogFunction log,
                                                   InProcessMatch::LogFunction onMove)
{
    Summary summary;
    const auto started = std::chrono::steady_clock::now();
    // No more threads than matches: 3 matches at concurrency 8 use 3 runners. A count of 0 still
    // makes one runner, which takes number 0, finds it is not below 0 and ends.
    concurrency = std::max(1, std::min(concurrency, count));
    std::atomic<int> next{0};
    std::mutex summaryMutex;
    // Each runner plays one match after the other, so `concurrency` matches run at a time.
    auto runner = [&] {
        // The atomic increment gives each number to one runner only, and a long match holds up
        // just the runner playing it.
        for (int i = next++; i < count; i = next++) {
            auto game = MakeGame(i, log, onMove);
            game->Run();
            // Locked only after the match has been played; taken any earlier, it would make the
            // matches run one at a time.
            std::lock_guard lock(summaryMutex);
            Count(*game, summary);
        }
    };
    std::vector<std::thread> runners;
    for (int r = 0; r < concurrency; ++r)
        runners.emplace_back(runner);
    // The runners use this function's locals by reference, so all must be joined before the
    // summary is read or returned.
    for (auto& thread : runners)
        thread.join();
    summary.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return summary;
}

ClientSpawner::Summary ClientSpawner::Start(InProcessMatch::LogFunction serverLog, InProcessMatch::LogFunction onMove)
{
    PacedSleeper sleeper(_clockService, _pacing);
    sleeper.Sleep(5000);
    EngineLog::Log("Starting");
    return RunTestGames(1, 1, std::move(serverLog), std::move(onMove));
}

ClientSpawner::Summary ClientSpawner::SpawnBots(const std::string& address, const std::string& tokenPrefix, int count,
                                                int concurrency, boost::asio::any_io_executor io, int timeoutSeconds)
{
    Summary summary;
    const auto started = std::chrono::steady_clock::now();
    concurrency = std::max(1, std::min(concurrency, count));
    std::atomic<int> next{0};
    std::mutex summaryMutex;
    auto runner = [&] {
        for (int i = next++; i < count; i = next++) {
            // Both bots use the same match token under different player ids, which puts them in
            // one match. Prefix "ab" and number 2 give token "ab2" with ids "ab2::bot1" and
            // "ab2::bot2".
            const std::string token = tokenPrefix + std::to_string(i);
            NetworkBot first(_clockService, io, _pacing, false, _config);
            NetworkBot second(_clockService, io, _pacing, false, _config);
            const std::string id1 = token + "::bot1";
            const std::string id2 = token + "::bot2";
            first.Start(id1, address, JoinToken(token, id1), FirstPlayableDeck(), "Bot " + id1);
            second.Start(id2, address, JoinToken(token, id2), FirstPlayableDeck(), "Bot " + id2);
            // The second bot gets only 5 s, since its match should be over once the first has seen
            // the end. If the first times out, the second is not waited for at all.
            const bool ended = first.WaitForEnd(timeoutSeconds * 1000) && second.WaitForEnd(5000);
            // Both results are taken before either bot is stopped, so stopping one cannot affect
            // what is judged.
            const NetworkBot::Result a = first.GetResult();
            const NetworkBot::Result b = second.GetResult();
            first.Stop();
            second.Stop();
            std::lock_guard lock(summaryMutex);
            ++summary.games;
            // Both mirrors must agree: one winner and one loser, or a draw on both.
            const bool agree = a.draw ? b.draw : (!b.draw && a.won != b.won);
            // Exactly one side may have moved first; if both or neither claim it, the match counts
            // as failed, as it does when an end is missing or the results disagree.
            if (!ended || !a.completed || !b.completed || !agree || a.movedFirst == b.movedFirst) {
                ++summary.failed;
                continue;
            }
            // Here p1 is the side that moved first, not the bot named first. If the first bot lost
            // and moved second, its opponent moved first and won, so false == false correctly
            // counts as a p1 win.
            if (a.draw)
                ++summary.draws;
            else if (a.won == a.movedFirst)
                ++summary.p1Wins;
            else
                ++summary.p2Wins;
        }
    };
    std::vector<std::thread> runners;
    for (int r = 0; r < concurrency; ++r)
        runners.emplace_back(runner);
    for (auto& thread : runners)
        thread.join();
    summary.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return summary;
}

std::string ClientSpawner::JoinToken(const std::string& matchToken, const std::string& playerId) const
{
    // The signature covers the player id, so with a secret each bot needs its own token even
    // within one match.
    return _joinSecret ? JoinVerifier::Sign(*_joinSecret, matchToken, playerId) : matchToken;
}

ClientSpawner::Summary ClientSpawner::SpawnPassiveBots(const std::string& address, const std::string& tokenPrefix,
                                                       int count, boost::asio::any_io_executor io, double spreadSeconds,
                                                       double holdSeconds)
{
    Summary summary;
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::chrono::milliseconds> moments;
    {
        std::random_device device;
        std::mt19937 random(device());
        // A negative spread is treated as 0, since the distribution requires its lower bound not
        // to exceed the upper; all bots then start at once.
        std::uniform_real_distribution<double> moment(0.0, std::max(0.0, spreadSeconds) * 1000.0);
        for (int i = 0; i < count; ++i)
            moments.emplace_back(static_cast<long long>(moment(random)));
    }
    std::vector<int> order(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        order[static_cast<std::size_t>(i)] = i;
    // Indices are sorted and not the moments, so a bot keeps its number in token and id. Moments
    // 900, 100 and 500 ms give the order 1, 2, 0.
    std::sort(order.begin(), order.end(), [&](int a, int b) { return moments[a] < moments[b]; });
    // The plain bot never decides anything: it joins and waits.
    std::vector<std::unique_ptr<NetworkBot>> bots;
    for (int i : order) {
        // Sleeping until an absolute time keeps the cost of starting bots from adding up; a moment
        // already past returns immediately.
        std::this_thread::sleep_until(started + moments[static_cast<std::size_t>(i)]);
        const std::string token = tokenPrefix + std::to_string(i);
        const std::string id = "cs" + std::to_string(i);
        auto bot = std::make_unique<NetworkBot>(_clockService, io, _pacing, true);
        bot->Start(id, address, JoinToken(token, id), FirstPlayableDeck(), "Bot " + id);
        bots.push_back(std::move(bot));
    }
    // The hold is counted from the beginning of the run, not from the last join. With a spread of
    // 10 s and a hold of 30 s, the last bot stays for about 20 s or more.
    std::this_thread::sleep_until(started + std::chrono::milliseconds(static_cast<long long>(holdSeconds * 1000)));
    for (auto& bot : bots) {
        ++summary.games;
        // Failure here means not being connected when the hold ends, whether the bot never got in
        // or was dropped later. Wins and draws stay 0.
        if (!bot->Connected())
            ++summary.failed;
        bot->Stop();
    }
    summary.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return summary;
}

std::string ClientSpawner::NewTokenPrefix()
{
    std::random_device device;
    std::mt19937 random(device());
    // Drawn as int and cast afterwards, because the standard does not allow char as the type of
    // this distribution.
    std::uniform_int_distribution<int> letter('a', 'z');
    std::string prefix;
    for (int i = 0; i < 42; ++i)
        prefix += static_cast<char>(letter(random));
    return prefix;
}

} // namespace qel
