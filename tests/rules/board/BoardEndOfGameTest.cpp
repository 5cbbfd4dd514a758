/*
 * Checks when a battle ends and who wins it: by score when a round opens, by a hero's death or by
 * surrender. Tests set the turn counter just below the wanted turn and call Start, so no turns
 * have to be played. Round r opens with turn 2r - 1, so turn 21 opens round 11 and turn 22 is its
 * second half. The fixture listens to the completion event to count announcements and remember the
 * winner.
 */
#include "rules/CoreTestSupport.h"

#include "rules/board/Hero.h"
#include "rules/board/Tower.h"
#include "rules/board/Turn.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

class BoardEndOfGameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        board->GetTurn().Init(*board->Player1Hero());
        board->Events.GameCompleted.Subscribe([this](Hero* const& winner) {
            ++completions;
            announced = winner;
        });
    }
    // Starts turn `turn` (the first hero's turns open a round and run the end check).
    void StartTurn(int turn)
    {
        // Start moves the counter on by one: StartTurn(23) sets 22, and Start then opens turn 23.
        board->GetTurn().SetTurnNumber(turn - 1, 60);
        board->GetTurn().Start();
    }

    test::CoreWorld world;
    std::unique_ptr<Board> board = world.MakeBoard();
    // Both references point into the board, so they must be declared after it.
    Hero& p1 = *board->Player1Hero();
    Hero& p2 = *board->Player2Hero();
    int completions = 0;
    Hero* announced = nullptr;
};

TEST_F(BoardEndOfGameTest, ScoreDecidesFromRoundElevenAndRoundSixteenIsADraw)
{
    struct Case {
        const char* name;
        int p1TowersLost, p2TowersLost;
        int turn;
        bool completed;
        int winner;  // 1, 2, 0 = draw
    };
    // A player scores from the towers the opponent lost. With 1 and 2 lost on turn 21, player 1
    // leads 2 to 1 and wins; with 1 and 1 the battle goes on, yet the same score on turn 31 ends
    // it without a winner.
    const Case cases[] = {
        {"round 10 decides nothing", 0, 1, 19, false, 0},
        {"round 11: one tower more wins", 0, 1, 21, true, 1},
        {"round 11: two towers against one", 1, 2, 21, true, 1},
        {"round 11: player 2 ahead", 2, 0, 21, true, 2},
        {"round 11: equal scores go on", 1, 1, 21, false, 0},
        {"round 11 second turn checks nothing", 0, 1, 22, false, 0},
        {"round 16: equal scores draw", 1, 1, 31, true, 0},
        {"round 16: scores still decide", 0, 2, 31, true, 1},
    };
    for (const Case& c : cases) {
        test::CoreWorld w;
        auto b = w.MakeBoard();
        b->GetTurn().Init(*b->Player1Hero());
        Hero* heroes[] = {b->Player1Hero(), b->Player2Hero()};
        const int lost[] = {c.p1TowersLost, c.p2TowersLost};
        for (int h = 0; h < 2; ++h) {
            // Two lost towers pass both checks, so left and right fall together. Health is written
            // directly rather than through damage, leaving the verdict to the check in Start.
            if (lost[h] >= 1)
                heroes[h]->TowerLeft()->Health = 0;
            if (lost[h] >= 2)
                heroes[h]->TowerRight()->Health = 0;
        }
        b->GetTurn().SetTurnNumber(c.turn - 1, 60);
        const auto drawn = b->GetTurn().Start();
        EXPECT_EQ(b->IsCompleted(), c.completed) << c.name;
        // Start returns an empty value when the battle ended at that very start.
        EXPECT_EQ(drawn.has_value(), !c.completed) << c.name;
        if (c.completed) {
            Hero* expected = c.winner == 0 ? nullptr : heroes[c.winner - 1];
            EXPECT_EQ(b->Winner(), expected) << c.name;
            EXPECT_EQ(b->CompleteReason(), GameCompleteReason::Default) << c.name;
        }
    }
}

TEST_F(BoardEndOfGameTest, TowerLostMidRoundWaitsForTheNextRoundStart)
{
    StartTurn(23);  // round 12
    p2.TowerLeft()->ReceiveDamage(15, DamageType::Minion);
    EXPECT_FALSE(board->IsCompleted());
    // Turn 24 is the second of round 12 and checks nothing; turn 25 opens round 13 and finds
    // player 1 ahead by 1 to 0.
    StartTurn(24);
    EXPECT_FALSE(board->IsCompleted());
    StartTurn(25);  // round 13
    EXPECT_TRUE(board->IsCompleted());
    EXPECT_EQ(board->Winner(), &p1);
}

TEST_F(BoardEndOfGameTest, HeroDeathEndsAtOnceAndOnlyTheFirstCompletionCounts)
{
    StartTurn(3);
    // The battle ends inside this call, without waiting for a round to open.
    p1.ReceiveDamage(30, DamageType::Minion);
    EXPECT_TRUE(board->IsCompleted());
    EXPECT_EQ(board->Winner(), &p2);
    EXPECT_EQ(announced, &p2);
    // The late surrender must change neither winner nor reason, nor announce a second completion.
    board->SetGameComplete(&p1, GameCompleteReason::Surrender);
    EXPECT_EQ(board->Winner(), &p2);
    EXPECT_EQ(board->CompleteReason(), GameCompleteReason::Default);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(board->GetTurn().CurrentHero(), nullptr);  // the turn cleared itself
}

TEST_F(BoardEndOfGameTest, ScoresCountTowersHeroAndSurrender)
{
    EXPECT_EQ(board->GetPlayerScore(p1), 0);
    p2.TowerRight()->Health = 0;
    EXPECT_EQ(board->GetPlayerScore(p1), 1);
    p2.Health = 0;
    // With one tower already down, the fallen hero brings the score to 3, the same 3 that
    // surrender gives player 2 below without a tower taken.
    EXPECT_EQ(board->GetPlayerScore(p1), 3);
    EXPECT_EQ(board->GetPlayerScore(p2), 0);
    board->SetGameComplete(&p2, GameCompleteReason::Surrender);
    EXPECT_EQ(board->GetPlayerScore(p2), 3);
}

TEST_F(BoardEndOfGameTest, BothHeroesDownOnTheServerBoardGoesToPlayerTwo)
{
    // Writing the health triggers no check, so the damage on the next line is what first finds
    // both heroes down. Player 2 wins although the final blow hit that side.
    p1.Health = -1;
    p2.ReceiveDamage(40, DamageType::Minion);
    EXPECT_EQ(board->Winner(), &p2);
}

TEST_F(BoardEndOfGameTest, DisposeDropsHandlersTimerAndQueue)
{
    board->Dispose();
    p1.Health = 0;
    board->CheckGameEnd();
    // The disposed board still records its completion, but with the handlers gone nobody is told,
    // so the counter stays at 0.
    EXPECT_TRUE(board->IsCompleted());
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(board->BattleQueue.IsEmpty());
    world.clockService.RunPass();
    EXPECT_EQ(world.clockService.KnownCallCount(), 0u);
}

}  // namespace
}  // namespace qel
