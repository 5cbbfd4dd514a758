#include "rules/actions/EndTurnAction.h"

#include "foundation/time/ClockService.h"
#include "rules/board/Board.h"
#include "rules/board/Hero.h"
#include "rules/actions/StartTurnAction.h"
#include "rules/board/Turn.h"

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

EndTurnAction::EndTurnAction(Board& board, int turnToEnd, std::int64_t startTime)
    : _board(&board), _turnToEnd(turnToEnd), _startTime(startTime), _remainingTime(RemainingSeconds(board.GetTurn()))
{
    Init(board.Player1Hero(), nullptr, nullptr, nullptr);
}

bool EndTurnAction::IsValidEndTurnAction() const
{
    const Turn& turn = _board->GetTurn();
    return _turnToEnd == turn.TurnNumber() && turn.CurrentHero() != nullptr;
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
    _board->BattleQueue.AddOnComplete([board, turnToEnd, startTime] {
        Turn& turn = board->GetTurn();
        turn.End();
        std::optional<std::vector<Card*>> drawn = turn.Start();
        if (!drawn)
            return;
        board->BattleQueue.AddAction(std::make_unique<StartTurnAction>(*board, *drawn), true);
        const double elapsed = Seconds(SaturatedDifference(Now(*board), startTime));
        const int timeLeft = SaturatedNarrow<int>(static_cast<double>(turn.CurrentHeroTurnTime()) - elapsed);
        turn.SetTurnNumber(turnToEnd + 1, timeLeft);
    });
    return {};
}

} // namespace qel
