/*
 * Drives a board's Turn on a fake clock and checks how long turns last, when timeouts are raised
 * and whose turn it is. Time moves only through Advance, which shifts the clock and then runs a
 * pass of the clock service. The subscriptions made in SetUp record each raised timeout, and the
 * tests compare those records with the remaining time and the idle index kept on the hero.
 */
#include "rules/CoreTestSupport.h"

#include "rules/board/Hero.h"
#include "rules/board/Turn.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

class TurnTimersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        board->Events.TurnTimeElapsed.Subscribe([this](const int& turn) { turnTimeouts.push_back(turn); });
        board->Events.MulliganTimeElapsed.Subscribe([this](const std::nullptr_t&) { ++mulliganTimeouts; });
        turn.Init(first);
    }
    void Advance(double seconds)
    {
        // The clock counts 10,000,000 ticks to the second, so Advance(0.5) adds 5,000,000.
        world.clock.Advance(static_cast<std::int64_t>(seconds * 10'000'000));
        world.clockService.RunPass();
    }
    // Lets the current turn run for `seconds`, then ends it and starts the next one.
    void PassTurn(double seconds)
    {
        Advance(seconds);
        turn.End();
        turn.Start();
    }

    // Declaration order matters: the board is made by the world, and the references below are
    // bound to the board.
    test::CoreWorld world;
    std::unique_ptr<Board> board = world.MakeBoard();
    Turn& turn = board->GetTurn();
    Hero& first = *board->Player1Hero();
    Hero& second = *board->Player2Hero();
    std::vector<int> turnTimeouts;
    int mulliganTimeouts = 0;
};

TEST_F(TurnTimersTest, TurnLengthFollowsTheStepsOfTheIdleIndex)
{
    turn.Start();
    // The length stops falling at index 5, so 5 and 7 both give 10 s.
    const std::pair<int, std::int64_t> steps[] = {{0, 60}, {1, 45}, {2, 35}, {3, 30}, {4, 25}, {5, 10}, {7, 10}};
    for (const auto& [index, seconds] : steps) {
        first.turnTimeIndex = index;
        EXPECT_EQ(turn.CurrentHeroTurnTime(), seconds) << index;
    }
}

TEST_F(TurnTimersTest, IdleTurnsShortenTheNextOnesAndAPlayGivesTheTimeBack)
{
    EXPECT_EQ(turn.Status(), Turn::TurnStatus::Mulligan);
    turn.Start();                       // turn 1, first hero, 60 s
    PassTurn(60);                       // ran out idle: first hero 45 s from now on
    EXPECT_EQ(first.turnTimeIndex, 1);
    PassTurn(10);                       // second hero ended early: no penalty
    EXPECT_EQ(second.turnTimeIndex, 0);
    EXPECT_EQ(turn.CurrentHero(), &first);
    EXPECT_FLOAT_EQ(turn.GetRemainingTime(), 45.0f);
    // A turn need not run out to count as idle: 45 - 41 leaves 4 s and still costs a step, while
    // the 50 s left in turn 2 did not.
    PassTurn(41);                       // idle again with 4 s left
    EXPECT_EQ(first.turnTimeIndex, 2);
    PassTurn(1);
    EXPECT_FLOAT_EQ(turn.GetRemainingTime(), 35.0f);

    Advance(10);
    turnTimeouts.clear();  // the first idle turn ran out
    turn.NotifyMove();                  // a play restores the full length at once
    EXPECT_EQ(first.turnTimeIndex, 0);
    EXPECT_EQ(turn.MovesCount(), 1);
    // The time already used stays used: 60 - 10 = 50, not a fresh 60.
    EXPECT_FLOAT_EQ(turn.GetRemainingTime(), 50.0f);
    Advance(49);
    EXPECT_TRUE(turnTimeouts.empty());
    Advance(1);
    // One Start and four PassTurn calls make this turn 5, and it ends after 10 + 49 + 1 = 60 s.
    EXPECT_EQ(turnTimeouts, std::vector<int>{5});

    turn.End();                         // after a play: no penalty even with no time left
    EXPECT_EQ(first.turnTimeIndex, 0);
    EXPECT_EQ(turn.Status(), Turn::TurnStatus::Ended);
}

TEST_F(TurnTimersTest, TimersFireOnTheClockAndRaiseOnlyWithTimerEvents)
{
    // The mulligan timer is already running from Init in SetUp and lasts 15 s.
    Advance(14);
    EXPECT_EQ(mulliganTimeouts, 0);
    Advance(1);
    EXPECT_EQ(mulliganTimeouts, 1);
    EXPECT_FLOAT_EQ(turn.GetMulliganRemainingTime(), 0.0f);

    turn.Start();
    Advance(59);
    EXPECT_TRUE(turnTimeouts.empty());
    turn.End();
    turn.Start();  // restarting cancels the old timer
    // The first turn's timer would have been due now, at 59 + 1 s. The new one counts from the
    // restart and fires after 1 + 59 s, reporting turn 2.
    Advance(1);
    EXPECT_TRUE(turnTimeouts.empty());
    Advance(59);
    EXPECT_EQ(turnTimeouts, std::vector<int>{2});

    board->Env().needTimerEvents = false;
    turn.End();
    turn.Start();
    Advance(61);
    // Turn 3 lasts no more than 60 s, so 61 s would have added a 3 had the events been on.
    EXPECT_EQ(turnTimeouts, std::vector<int>{2});
}

TEST_F(TurnTimersTest, SetTurnNumberTakesTheAuthoritysClock)
{
    turn.SetTurnNumber(5, 20);
    // Two turns make a round, so turn n is in round (n + 1) / 2 and turn 5 in round 3.
    EXPECT_EQ(turn.CurrentRound(), 3);
    EXPECT_EQ(turn.TurnNumber(), 5);
    EXPECT_EQ(turn.Status(), Turn::TurnStatus::InProgress);
    EXPECT_FLOAT_EQ(turn.GetRemainingTime(), 20.0f);
    Advance(20);
    EXPECT_EQ(turnTimeouts, std::vector<int>{5});

    // Turn number 0 means the mulligan, which counts as round 0.
    turn.SetTurnNumber(0, 0);
    EXPECT_EQ(turn.Status(), Turn::TurnStatus::Mulligan);
    EXPECT_EQ(turn.CurrentRound(), 0);
    EXPECT_FLOAT_EQ(turn.GetMulliganRemainingTime(), 0.0f);
    Advance(0.5);
    EXPECT_EQ(mulliganTimeouts, 0);
    Advance(0.5);  // armed for at least one second
    EXPECT_EQ(mulliganTimeouts, 1);
}

TEST_F(TurnTimersTest, RoundsAlternateHeroesAndTheEndOfTheBattleStopsTheTimer)
{
    const std::pair<int, Hero*> expected[] = {{1, &first}, {1, &second}, {2, &first}, {2, &second}, {3, &first}};
    for (const auto& [round, hero] : expected) {
        turn.Start();
        EXPECT_EQ(turn.CurrentRound(), round);
        EXPECT_EQ(turn.CurrentHero(), hero);
        EXPECT_TRUE(turn.IsCurrentTurnFor(hero));
        EXPECT_EQ(turn.IsMyTurn(), hero == &first);
        turn.End();
        // Between End and the next Start the turn belongs to nobody, not even the hero who just
        // played.
        EXPECT_FALSE(turn.IsCurrentTurnFor(hero));
    }
    turn.Start();
    board->SetGameComplete(&first, GameCompleteReason::Surrender);
    // Twice the full turn length passes, so a timer left running would have shown up.
    Advance(120);
    EXPECT_TRUE(turnTimeouts.empty());
    EXPECT_EQ(turn.CurrentHero(), nullptr);
}

}  // namespace
}  // namespace qel
