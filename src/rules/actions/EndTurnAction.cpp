/*
 * Ends a turn in two stages. Apply checks the turn number and calls AutoPlay, then leaves a
 * listener that runs once both battle queues are empty. That listener finishes the turn, queues
 * the start of the next one and sets its number and remaining time.
 */
#include "rules/actions/EndTurnAction.h"

#include "foundation/core/Log.h"
#include "foundation/time/ClockService.h"
#include "rules/board/Board.h"
#include "rules/board/Hero.h"
#include "rules/actions/StartTurnAction.h"
#include "rules/board/Turn.h"
#include "rules/protocol/RestoreLog.h"

#include <memory>

namespace qel {

namespace {

std::int64_t Now(const Board& board)
{
    const ClockService* clock = board.Env().clockService;
    return clock ? clock->GetTime() : 0;
}

std::optional<int> RemainingSeconds(const Turn& turn)
{
    const std::optional<Ticks> left = turn.RemainingTime();
    if (!left)
        return std::nullopt;
    return SaturatedSeconds(*left);
}

} // namespace

EndTurnAction::EndTurnAction(Board& board, int turnToEnd, std::int64_t startTime, std::optional<int> nextTurnTime)
    : _board(&board), _turnToEnd(turnToEnd), _startTime(startTime), _remainingTime(RemainingSeconds(board.GetTurn())),
      _nextTurnTime(nextTurnTime)
{
    Init(board.Player1Hero(), nullptr, nullptr, nullptr);
}

bool EndTurnAction::IsValidEndTurnAction() const
{
    // The authority's rule, for the hero whose turn it is.
    const Hero* current = _board->GetTurn().CurrentHero();
    // A set result from CheckEndTurn means refusal, and so does having no current hero.
    return current != nullptr && !RestoreLog::CheckEndTurn(*_board, current->NetworkId(), _turnToEnd);
}

std::any EndTurnAction::Apply()
{
    if (!IsValidEndTurnAction())
        return {};
    _board->AutoPlay();
    // The action is gone by the time the queue drains: the listener keeps copies only.
    Board* board = _board;
    const int turnToEnd = _turnToEnd;
    const std::int64_t startTime = _startTime;
    const std::optional<int> nextTurnTime = _nextTurnTime;
    _board->BattleQueue.AddOnComplete([board, turnToEnd, startTime, nextTurnTime] {
        Turn& turn = board->GetTurn();
        std::optional<std::vector<Card*>> drawn = RestoreLog::FinishEndTurn(*board);
        // Without a result from FinishEndTurn no next turn is queued and the clock stays
        // untouched.
        if (!drawn)
            return;
        // The authority's verdict on the new turn's length outranks this board's own clock.
        if (nextTurnTime && !turn.SetTurnTime(*nextTurnTime))
            Log::Warning("EndTurnAction: not a turn length: " + std::to_string(*nextTurnTime));
        board->BattleQueue.AddAction(std::make_unique<StartTurnAction>(*board, *drawn), true);
        // Measured after the queue has drained, so the time spent running the attacks comes off
        // the next turn. If turn 7 ended 20,000,000 ticks (2 s) ago and the next lasts 60 s, turn
        // 8 is set with 58 s left.
        const double elapsed = Seconds(SaturatedDifference(Now(*board), startTime));
        const int timeLeft = SaturatedNarrow<int>(static_cast<double>(turn.CurrentHeroTurnTime()) - elapsed);
        turn.SetTurnNumber(turnToEnd + 1, timeLeft);
    });
    return {};
}

} // namespace qel
