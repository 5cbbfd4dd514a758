#include "battle/support/BattleViewFixture.h"

#include "rules/board/BoardComparison.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

// Whole seeded battles of random moves on both seats (the rules' random driver plays each side
// in turn), seat 0's mirror shown by a headless board view with the runner: every move's
// animations run on the engine's clock, the battle ends by the rules with nothing left playing,
// and the shown board ends exactly as the same battle's board without a view.
class BattleWithAnimationsTest : public BattleViewFixture {};

TEST_F(BattleWithAnimationsTest, AShownBattleEndsByTheRulesAsTheSameBattleWithoutAnimations)
{
    for (const int seed : {5, 21}) {
        StartBattle(seed, seed % 2);
        // The same battle without a view: a mirror of the same seat fed the same moves.
        LocalMirror plain(host, "Plain", authority->PlayerId(0), authority->PlayerId(1));
        authority->StartMirror(plain.Client(), 0);
        authority->Attach(plain.Client());
        RandomMoveDriver driver(*authority, static_cast<std::uint32_t>(seed));
        int frames = 0;
        int moves = 0;
        std::size_t mostPlaying = 0;
        auto settle = [&] {
            for (int i = 0; i < 20000 && (!view->Idle() || runner().Count() > 0); ++i) {
                engine->Step(1.0f / 60);
                mostPlaying = std::max(mostPlaying, runner().Count());
                ++frames;
            }
        };
        while (moves < 2000 && driver.Step()) {
            ++moves;
            settle();
            plain.Settle();
            ASSERT_TRUE(view->Idle()) << "seed " << seed << ": the shown board did not settle after move " << moves;
        }
        settle();
        ASSERT_TRUE(authority->GetBoard().IsCompleted()) << "seed " << seed;
        EXPECT_TRUE(board().IsCompleted()) << "seed " << seed;
        EXPECT_EQ(runner().Count(), 0u) << "seed " << seed;
        EXPECT_GT(mostPlaying, 0u) << "seed " << seed << ": nothing was animated";
        EXPECT_GT(frames, moves) << "seed " << seed;

        std::vector<std::string> differences;
        EXPECT_EQ(BoardComparison::Compare(board(), *plain.GetBoard(), {}, &differences), 0)
            << "seed " << seed << ": " << (differences.empty() ? "" : differences.front());
        differences.clear();
        EXPECT_EQ(BoardComparison::Compare(board(), authority->GetBoard(), {}, &differences), 0)
            << "seed " << seed << ": " << (differences.empty() ? "" : differences.front());

        view->Dispose();
        view->Owner().Destroy();
        engine->Step(1.0f / 60);
    }
}

} // namespace
} // namespace qel::test
