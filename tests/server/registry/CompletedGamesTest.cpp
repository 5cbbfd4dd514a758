/*
 * Exercises a bounded store of match results by token: the oldest entry leaves when it is full,
 * the first result for a token stands, and adds from several threads keep to the limit.
 */
#include "server/registry/CompletedGames.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace qel {
namespace {

GameResult Result(const std::string& token, const std::string& winner)
{
    return GameResult{token, GameDataSerialization::GameCompleteData(winner, "Default")};
}

TEST(CompletedGamesTest, TheOldestResultIsPushedOutWhenFull)
{
    CompletedGames cache;
    // The `<=` adds one result more than fits, t0 up to t plus the limit, so exactly one has to go
    // and t1 becomes the oldest.
    for (std::size_t i = 0; i <= CompletedGames::MAX_RESULTS_TO_KEEP; ++i)
        cache.AddResult(Result("t" + std::to_string(i), "p" + std::to_string(i)));
    EXPECT_EQ(cache.Count(), CompletedGames::MAX_RESULTS_TO_KEEP);
    EXPECT_FALSE(cache.FindResult("t0"));
    ASSERT_TRUE(cache.FindResult("t1"));
    EXPECT_EQ(cache.FindResult("t1")->CompleteData.winner, "p1");
    EXPECT_TRUE(cache.FindResult("t" + std::to_string(CompletedGames::MAX_RESULTS_TO_KEEP)));
}

TEST(CompletedGamesTest, ASecondResultForATokenKeepsTheFirst)
{
    CompletedGames cache;
    cache.AddResult(Result("t", "first"));
    cache.AddResult(Result("t", "second"));
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_EQ(cache.FindResult("t")->CompleteData.winner, "first");
}

TEST(CompletedGamesTest, ConcurrentAddsNeverPassTheLimit)
{
    // 8 threads add 500 results each, 4000 distinct tokens against a limit of 100, so the count
    // must end at the limit itself.
    CompletedGames cache(100);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&cache, t] {
            for (int i = 0; i < 500; ++i)
                cache.AddResult(Result(std::to_string(t) + ":" + std::to_string(i), ""));
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(cache.Count(), 100u);
}

}  // namespace
}  // namespace qel
