#include "battle/effects/EffectsFixture.h"

#include "foundation/support/LogCapture.h"
#include "rules/board/BoardComparison.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

// Whole seeded battles of random moves shown with every battle effect installed: each move's
// effects and numbers run on the engine's clock, nothing fails inside an animation, the battle
// ends by the rules with nothing left playing or on screen, and the shown board ends as the
// same battle's board without a view.
class BattleWithEffectsTest : public EffectsFixture {};

TEST_F(BattleWithEffectsTest, RandomBattlesEndByTheRulesWithEveryEffectEndedAndNothingFailed)
{
    for (const int seed : {5, 21, 34}) {
        SCOPED_TRACE(seed);
        LogLinesCapture log;
        StartBattle(seed, seed % 2);
        LocalMirror plain(host, "Plain", authority->PlayerId(0), authority->PlayerId(1));
        authority->StartMirror(plain.Client(), 0);
        authority->Attach(plain.Client());
        RandomMoveDriver driver(*authority, static_cast<std::uint32_t>(seed));
        int moves = 0;
        int texts = 0;
        auto settle = [&] {
            for (int i = 0; i < 20000 && (!view->Idle() || runner().Count() > 0); ++i) {
                engine->Step(1.0f / 60);
                texts = std::max(texts, static_cast<int>(Texts().size()));
            }
        };
        while (moves < 2000 && driver.Step()) {
            ++moves;
            settle();
            plain.Settle();
            ASSERT_TRUE(view->Idle()) << "the shown board did not settle after move " << moves;
        }
        settle();
        ASSERT_TRUE(authority->GetBoard().IsCompleted());
        EXPECT_TRUE(board().IsCompleted());
        EXPECT_EQ(runner().Count(), 0u);
        EXPECT_GT(texts, 0) << "no number or message was shown";
        EXPECT_GT(Played("cardDamage") + Played("towerDamage") + Played("faceDamage"), 0) << "no attack was shown";
        EXPECT_GT(Played("cardDeath"), 0) << "no death was shown";
        // Every number and message ends by itself.
        for (int i = 0; i < 300; ++i)
            engine->Step(1.0f / 60);
        EXPECT_TRUE(Texts().empty());
        for (const auto& line : log.Lines())
            EXPECT_LT(line.severity, Log::Severity::Warning) << line.text;
        std::vector<std::string> differences;
        EXPECT_EQ(BoardComparison::Compare(board(), *plain.GetBoard(), {}, &differences), 0)
            << (differences.empty() ? "" : differences.front());
        view->Dispose();
        view->Owner().Destroy();
        engine->Step(1.0f / 60);
    }
}

} // namespace
} // namespace qel::test
