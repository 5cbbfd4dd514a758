#include "battle/offline/OfflineBattleHarness.h"

#include "rules/abilities/AbilityExecutorProvider.h"
#include "rules/board/BoardEvents.h"

#include <gtest/gtest.h>

namespace qel::test {
namespace {

// Seeded offline battles, headless: the bot on Player2 through the authority's update, a second
// bot on the local seat through the authority's IBattleServerInterface, a plain mirror. Each
// battle ends on both boards, the debug board check never sees a difference while it runs, and
// the mirror ends equal to the check board. The mirror's board is disposed from its own
// completion, as the board view does, so the queue is cleared from inside its completion.
TEST(OfflineSoakTest, SeededBotBattlesEndWithTheMirrorEqualToTheCheckBoard)
{
    TestCardWorld world;
    constexpr int kBattles = 200;
    int checks = 0;
    int localWins = 0;
    for (int seed = 0; seed < kBattles; ++seed) {
        OfflineBattle battle(world);
        bool disposedAtEnd = false;
        battle.game->SetOnMirrorStarted([&battle, &disposedAtEnd](Board& board) {
            battle.localBot.BotStartGame(&board, CardSide::Player1);
            board.BattleQueue.AddOnComplete([] {});
            board.Events.GameCompleted.Subscribe([&board, &disposedAtEnd](Hero* const&) {
                board.BattleQueue.AddOnComplete([&board, &disposedAtEnd] {
                    if (board.IsCompleted() && !disposedAtEnd) {
                        disposedAtEnd = true;
                        board.BattleQueue.Clear();
                    }
                });
            });
        });
        battle.Start(seed * 7919 % (BotGame::MAX_SEED + 1), seed % 2);
        ASSERT_TRUE(battle.PlayToEnd()) << "seed " << seed;
        std::vector<std::string> differences;
        EXPECT_EQ(battle.Compare(&differences), 0) << "seed " << seed << ": " << (differences.empty() ? "" : differences.front());
        EXPECT_EQ(battle.debugDifferenceCount, 0)
            << "seed " << seed << ": " << (battle.debugDifferences.empty() ? "" : battle.debugDifferences.front());
        EXPECT_EQ(battle.resyncs, 0) << "seed " << seed;
        EXPECT_EQ(battle.mirror->rebuilds, 1) << "seed " << seed;
        EXPECT_TRUE(disposedAtEnd) << "seed " << seed;
        EXPECT_TRUE(battle.mirror->GetClientBoard()->BattleQueue.IsEmpty());
        checks += battle.debugChecks;
        const Board& check = *battle.game->CheckBoard();
        localWins += check.Winner() == check.Player1Hero() ? 1 : 0;
    }
    EXPECT_GT(checks, kBattles);
    // Two equal bots: neither side wins every battle.
    EXPECT_GT(localWins, 0);
    EXPECT_LT(localWins, kBattles);
}

}  // namespace
}  // namespace qel::test
