/*
 * Plays whole bot matches inside the test process and checks that they end by the rules with no
 * difference between the boards compared. The matches are driven in three ways: Start() with
 * WaitForEnd(), Run() on the calling thread, and many at once through ClientSpawner. Each test
 * sets up its card world and clock before the matches that use them. The last test also listens to
 * the engine log to see what is written when a match starts.
 */
#include "server/testhost/InProcessMatch.h"

#include "bots/TestCardWorld.h"
#include "foundation/time/ClockService.h"
#include "foundation/time/FakeClock.h"
#include "server/testhost/ClientSpawner.h"
#include "server/match/ServerGame.h"
#include "foundation/core/EngineLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <thread>

namespace qel {
namespace {

TEST(InProcessMatch, BotsPlayAWholeMatchAndTheMirrorsNeverDisagree)
{
    test::TestCardWorld world;
    FakeClock clock;
    ClockService clockService(clock);
    std::vector<std::string> moves;
    // Lines are collected only to explain a failure: the last one shows how far the match got.
    InProcessMatch match("sgt0", std::nullopt, nullptr, clockService, 0,
                         [&](const std::string& line, int) { moves.push_back(line); });
    match.Start();
    match.WaitForEnd();
    ASSERT_TRUE(match.Completed()) << (moves.empty() ? std::string() : moves.back());
    const auto result = match.Result();
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->reason == "Default") << result->reason;
    // Guards against a match that ends at once and would pass the board checks without having been
    // played.
    EXPECT_GT(result->turnNum, 1);
    EXPECT_EQ(match.BoardDifferences(), 0) << (match.DifferenceMessages().empty() ? "" : match.DifferenceMessages()[0]);
    // No differences means little if nothing was compared, so a minimum number of comparisons is
    // asked for as well.
    EXPECT_GT(match.Comparisons(), 2);
}

TEST(InProcessMatch, FiveHundredMatchesAtFullSpeedAllEndByTheRules)
{
    test::TestCardWorld world;
    FakeClock clock;
    ClockService clockService(clock);
    ClientSpawner spawner(std::nullopt, clockService, 0);
    // hardware_concurrency() may return 0 when the number is unknown; the floor of 2 keeps matches
    // running side by side even then.
    const int cores = static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
    const auto summary = spawner.RunTestGames(500, cores, nullptr);
    EXPECT_EQ(summary.games, 500);
    EXPECT_EQ(summary.failed, 0);
    // Each match has to be counted under one outcome: a lost or doubly counted one breaks the sum
    // even if games says 500.
    EXPECT_EQ(summary.p1Wins + summary.p2Wins + summary.draws, 500);
    EXPECT_EQ(summary.boardDifferences, 0);
    // More than 5000 comparisons in all, that is over ten a match on average.
    EXPECT_GT(summary.comparisons, 500 * 10);
}

TEST(InProcessMatch, LockStepMatchesOnTheCallersThreadAgreeInEitherComparison)
{
    test::TestCardWorld world;
    FakeClock clock;
    ClockService clockService(clock);
    struct Case {
        InProcessMatch::Comparison comparison;
        bool everyMove;
    };
    // Both modes play the same twenty match names, sgt0 to sgt19, so they differ only in how often
    // the boards are compared.
    for (const Case& c : {Case{InProcessMatch::Comparison::EveryMove, true}, Case{InProcessMatch::Comparison::MatchEnd, false}}) {
        for (int i = 0; i < 20; ++i) {
            std::vector<std::string> moves;
            InProcessMatch match("sgt" + std::to_string(i), std::nullopt, nullptr, clockService, 0,
                                 [&](const std::string& line, int) { moves.push_back(line); });
            match.SetComparison(c.comparison);
            match.Run();
            ASSERT_TRUE(match.Finished());
            ASSERT_TRUE(match.Completed()) << (moves.empty() ? std::string() : moves.back());
            EXPECT_FALSE(match.Failed());
            EXPECT_EQ(match.BoardDifferences(), 0)
                << (match.DifferenceMessages().empty() ? "" : match.DifferenceMessages()[0]);
            // Comparing on moves must give several comparisons, comparing at the end exactly one.
            if (c.everyMove)
                EXPECT_GT(match.Comparisons(), 2);
            else
                EXPECT_EQ(match.Comparisons(), 1);
        }
    }
}

TEST(InProcessMatch, EachMirrorStartWritesBothDecksToAListeningEngineLog)
{
    test::TestCardWorld world;
    FakeClock clock;
    ClockService clockService(clock);
    // The event may be raised on whichever thread logs, so the handler locks before it touches the
    // list.
    std::mutex linesMutex;
    std::vector<std::string> started;
    const EventToken token = EngineLog::LogMessageReceivedThreaded().Subscribe(
        [&](std::string_view line, std::string_view, EngineLog::LogType type) {
            // The engine log carries other lines too; only plain log entries with this prefix are
            // kept.
            if (type == EngineLog::LogType::Log && line.starts_with("OnMatchStarted ")) {
                std::lock_guard lock(linesMutex);
                started.emplace_back(line);
            }
        });
    InProcessMatch match("sgt0", std::nullopt, nullptr, clockService, 0, nullptr);
    match.Run();
    // Done before the list is read and before the second match, whose start must leave the count
    // at 4.
    EngineLog::LogMessageReceivedThreaded().Unsubscribe(token);
    ASSERT_TRUE(match.Completed());
    // Per seat: its own deck, then the other's, each a list of card ids.
    ASSERT_EQ(started.size(), 4u);
    for (std::size_t i = 0; i < started.size(); ++i) {
        // Two lines per seat in seat order: indexes 0 and 1 give seat 0, indexes 2 and 3 give seat
        // 1.
        const std::string prefix = "OnMatchStarted " + std::to_string(i / 2) + " ";
        EXPECT_TRUE(started[i].starts_with(prefix)) << started[i];
        // Anything beyond the prefix means the list of card ids is not empty.
        EXPECT_GT(started[i].size(), prefix.size()) << started[i];
    }
    // Once nobody listens, the match runs the same way.
    InProcessMatch quiet("sgt1", std::nullopt, nullptr, clockService, 0, nullptr);
    quiet.Run();
    EXPECT_TRUE(quiet.Completed());
    EXPECT_EQ(started.size(), 4u);
}

} // namespace
} // namespace qel
