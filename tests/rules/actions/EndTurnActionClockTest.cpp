// The end of turn reads the running turn's clock when it is made. On a mirror the end can be
// made before the turn began on that board ("mulligan over" and "turn 1 ended" both queued
// before the loop ran them), and on any host long after the turn's end; neither may overflow.

#include "rules/AbilityTestBoard.h"

#include "rules/actions/EndTurnAction.h"
#include "rules/board/Turn.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace qel::test {
namespace {

TEST(EndTurnActionClock, RemainingTimeSaturatesAndIsNoneBeforeTheTurnBegan)
{
    constexpr std::int64_t century = 100LL * 365 * 24 * 3600;
    struct Case {
        const char* name;
        bool turnStarted;
        std::int64_t advanceSeconds;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"turn running", true, 20, 40},
        {"turn long over", true, century, INT_MIN},
        {"turn not begun on this board", false, 0, std::nullopt},
        {"turn not begun, clock far on", false, century, std::nullopt},
    };
    for (const Case& c : cases) {
        AbilityTestBoard board(c.turnStarted);
        board.clock.AdvanceSeconds(c.advanceSeconds);
        const EndTurnAction end(*board.board, 1, board.clock.GetTime());
        EXPECT_EQ(end.GetRemainingTime(), c.expected) << c.name;
    }
}

// The next turn's clock counts from when the end arrived; an end that arrived a century ago
// leaves the next turn no time instead of wrapping around.
TEST(EndTurnActionClock, AnEndReceivedLongAgoGivesTheNextTurnNoTimeLeft)
{
    AbilityTestBoard board;
    const std::int64_t received = board.clock.GetTime();
    board.board->BattleQueue.AddAction(std::make_unique<EndTurnAction>(*board.board, 1, received), false);
    board.board->BattleQueue.Update();
    board.clock.AdvanceSeconds(100LL * 365 * 24 * 3600);
    board.Drain();
    Turn& turn = board.board->GetTurn();
    EXPECT_EQ(turn.TurnNumber(), 2);
    ASSERT_TRUE(turn.RemainingTime());
    EXPECT_LE(*turn.RemainingTime(), Ticks::zero());
}

} // namespace
} // namespace qel::test
