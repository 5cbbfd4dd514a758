/*
 * Mirrors a battle run by an authority. Its messages become actions in a pending list, which the
 * owner takes one at a time through ProcessPendingAction or feeds to the board's queue with
 * ProcessAllPendingActionsImmediately. GameStart has to come first: without a board, moves and
 * turn ends are dropped. The recursive `_lock` covers board, log and pending list, while timer
 * firings wait in a list with its own mutex until a drain turns them into actions. The log of
 * accepted moves lets a repeated GameStart tell whether the board can stay.
 */
#include "rules/protocol/GameClientBase.h"

#include "foundation/time/ClockService.h"
#include "foundation/core/Log.h"
#include "foundation/core/QelUtilities.h"
#include "rules/board/Board.h"
#include "rules/board/BoardHelper.h"
#include "rules/cards/DeckCardList.h"
#include "rules/actions/EndGameAction.h"
#include "rules/actions/EndTurnAction.h"
#include "rules/board/Hero.h"
#include "rules/actions/IAction.h"
#include "rules/actions/MulliganAction.h"
#include "rules/actions/MulliganCompleteAction.h"
#include "rules/actions/PlayCardAction.h"
#include "rules/board/PlayerData.h"
#include "rules/actions/StartGameAction.h"
#include "rules/board/ITurnTimerSink.h"
#include "rules/board/Turn.h"

#include <stdexcept>
#include <utility>

namespace qel {

// Passes the board's timer callbacks to the mirror until detached. The board's environment shares
// ownership of the sink, so the sink may outlive the mirror and reaches it only through a pointer
// cleared under the mutex. Detach is called with `_lock` held and waits for this mutex, so a
// firing, which holds the mutex, must not wait for `_lock`: each would block the other.
class GameClientBase::TimerSink final : public ITurnTimerSink {
public:
    explicit TimerSink(GameClientBase& owner) : _owner(&owner) {}
    void MulliganTimeElapsed() override
    {
        MutexLock lock(_mutex);
        // An empty number stands for the end of the mulligan; a turn's end carries its turn
        // number.
        if (_owner) _owner->PostTimerFiring(std::nullopt);
    }
    void TurnTimeElapsed(int turnNumber) override
    {
        MutexLock lock(_mutex);
        if (_owner) _owner->PostTimerFiring(turnNumber);
    }
    // Returns once no firing of this sink is inside the mirror.
    void Detach()
    {
        MutexLock lock(_mutex);
        _owner = nullptr;
    }

private:
    Mutex _mutex;
    GameClientBase* _owner QEL_GUARDED_BY(_mutex);  // null once detached
};

GameClientBase::GameClientBase(std::string boardName, GameEnvironment env, PlayerData& p1Data, PlayerData& p2Data)
    : _env(std::move(env)), _p1Data(p1Data), _p2Data(p2Data), _boardName(std::move(boardName)) {}

GameClientBase::~GameClientBase() {
    RecursiveMutexLock guard(_lock);
    DropTimers();
    if (_board) _board->Dispose();
}

// Needs `_lock` held. The sink is detached first, since a firing arriving after the clear would
// otherwise stay in the list. The count drops by just the firings removed: 2 actions and 3 firings
// go from 5 to 2.
void GameClientBase::DropTimers() {
    if (_timerSink) _timerSink->Detach();
    _timerSink.reset();
    MutexLock timers(_timerMutex);
    _pendingCount -= static_cast<int>(_timerFirings.size());
    _timerFirings.clear();
}

// Takes only the timer mutex, never `_lock`, and releases it before waking the owner. The entry
// and the count change under one hold, so they stay in step.
void GameClientBase::PostTimerFiring(std::optional<int> turnNum) {
    {
        MutexLock timers(_timerMutex);
        _timerFirings.push_back(turnNum);
        ++_pendingCount;
    }
    OnPendingActionAdded();
}

// Needs `_lock` held, as it reads the pending list. A count of 3 with 2 pending actions means one
// firing is waiting.
void GameClientBase::TakeTimerFirings() {
    // The firings are what the pending count holds beyond the pending actions; one noted while
    // this reads is taken by the next drain, as if it had fired a moment later.
    if (_pendingCount.load() == static_cast<int>(_pendingActions.size())) return;
    std::vector<std::optional<int>> firings;
    {
        MutexLock timers(_timerMutex);
        // Swapped out so that the mutex is free while the firings are handled, which adds actions
        // and wakes the owner.
        firings.swap(_timerFirings);
        _pendingCount -= static_cast<int>(firings.size());
    }
    for (const auto& turnNum : firings) {
        if (turnNum) {
            // The same end can come from the authority too; it is accepted once.
            HandleEndTurn(*turnNum);
        } else if (_board && _board->GetTurn().Status() == Turn::TurnStatus::Mulligan) {
            // A firing that comes after the mulligan has ended is dropped by the status test.
            AddPendingAction(std::make_unique<MulliganCompleteAction>(*_board));
        }
    }
}

// The lock ends with the call, so the pointer holds only until GameStart replaces the board or
// DropData removes it.
Board* GameClientBase::GetClientBoard() {
    RecursiveMutexLock guard(_lock);
    return _board.get();
}

// Serves both the first start and a return to a running battle. The board is kept when the
// authority's log equals the mirror's own; otherwise it is rebuilt and the authority's log
// replayed on it. Either way a start action is queued, behind anything still pending when the
// board is kept.
void GameClientBase::GameStart(int index, int firstPlayerIndex, std::shared_ptr<DeckCardList> deck,
                               std::shared_ptr<DeckCardList> otherDeck, std::int64_t seed, int turnNum, int timeLeft,
                               const RestoreLog* restoreLog) {
    RecursiveMutexLock guard(_lock);
    _index = index;
    _seed = seed;
    _isFirst = index == firstPlayerIndex;
    _p1Data.SetDeck(std::move(deck));
    _p2Data.SetDeck(std::move(otherDeck));

    const RestoreLog empty;
    const RestoreLog& authorityLog = restoreLog != nullptr ? *restoreLog : empty;
    const bool firstStart = !_currentLog.has_value();
    // Equal length alone is not enough, as the moves may differ: for 5 entries the last equal
    // index has to be 4.
    const bool sameLog = !firstStart && _currentLog->LogLength() == authorityLog.LogLength() &&
                         _currentLog->CalcEqualIndex(authorityLog) == authorityLog.LogLength() - 1;
    const bool needNewBoard = firstStart || !sameLog || !_board;

    std::optional<RestoreLog::PlayHistory> history;
    if (needNewBoard) {
        HandleNeedNewBoard();
        // Actions still pending were made for the old board; the replay covers their moves.
        DropTimers();
        _pendingActions.clear();
        // With the sink detached no firing can raise the count now, so zero matches the two empty
        // lists.
        _pendingCount = 0;
        if (_board) _board->Dispose();
        _board.reset();
        MakeBoard();
        if (restoreLog != nullptr)
            history = restoreLog->Reapply(*_board, 0, turnNum, timeLeft, TakeAuthorityTurnTime(turnNum));
    }
    // Comes after the comparison above, which needs the mirror's old log. Without a restore log
    // this starts an empty one.
    _currentLog = authorityLog;

    AddPendingAction(std::make_unique<StartGameAction>(*_board->Player1Hero(), !firstStart, std::move(history)));
    if (Log::Keeps(Log::Severity::Info))
        Log::Trace("GameStart needNewBoard=" + std::string(needNewBoard ? "True" : "False") +
               ", currentLogLength=" + std::to_string(_currentLog->LogLength()) +
               ", turnNum=" + std::to_string(turnNum) + ", timeLeft=" + std::to_string(timeLeft));
}

void GameClientBase::MakeBoard() {
    // The generator takes the seed's low 32 bits.
    const int seed = static_cast<int>(static_cast<std::uint32_t>(_seed));
    // Each board gets a fresh sink, because a detached one stays silent for good. It goes into a
    // copy of the environment, so `_env` does not keep it alive.
    _timerSink = std::make_shared<TimerSink>(*this);
    GameEnvironment env = _env;
    env.timerSink = _timerSink;
    _board = BoardHelper::InitializeBoard(_boardName, env, _p1Data, _p2Data, seed, _index, _isFirst);
}

void GameClientBase::PlayCard(const std::string& cardId, const std::string& targetId) {
    RecursiveMutexLock guard(_lock);
    if (!_board) {
        Log::Warning("GameClientBase.PlayCard before the game started: " + cardId);
        return;
    }
    // Logged when accepted, not when applied, so the log can be ahead of the board. The log exists
    // whenever the board does: GameStart sets both and DropData clears both.
    _currentLog->LogPlayCard(cardId, targetId);
    AddPendingAction(std::make_unique<PlayCardAction>(*_board, cardId, targetId));
}

void GameClientBase::Mulligan(const std::string& heroId, const std::string& cardId) {
    RecursiveMutexLock guard(_lock);
    if (!_board) {
        Log::Warning("GameClientBase.Mulligan before the game started: " + heroId);
        return;
    }
    // An empty hero id means the mulligan is over; that is queued but not logged as a move.
    if (heroId.empty()) {
        AddPendingAction(std::make_unique<MulliganCompleteAction>(*_board));
        return;
    }
    _currentLog->LogMulligan(heroId, cardId);
    AddPendingAction(std::make_unique<MulliganAction>(EntityAs<Hero>(_board->FindByNetId(heroId)), cardId));
}

// The start of turn 5 is handled as the end of turn 4.
void GameClientBase::StartTurn(int turnNum) { HandleEndTurn(turnNum - 1); }

// Only remembers the time, replacing an earlier one, and wakes nobody. It has to arrive before the
// message that begins the turn, which is when it is taken.
void GameClientBase::TurnTime(int turnNum, int seconds) {
    RecursiveMutexLock guard(_lock);
    _authorityTurnTime = AuthorityTurnTime{turnNum, seconds};
}

std::optional<int> GameClientBase::TakeAuthorityTurnTime(int turnNum) {
    // Cleared even when the turn differs: a time told for turn 6 is gone once turn 5 asks.
    const std::optional<AuthorityTurnTime> told = std::exchange(_authorityTurnTime, std::nullopt);
    if (!told || told->turnNum != turnNum) return std::nullopt;
    return told->seconds;
}

// Accepts each turn end once and in order, whether from the timer or the authority. With 3 ends
// logged only turn 4 passes; a second 4 is then compared with 5 and ignored.
void GameClientBase::HandleEndTurn(int turnNum) {
    RecursiveMutexLock guard(_lock);
    if (!_board) return;
    if (Log::Keeps(Log::Severity::Info))
        Log::Trace("HandleEndTurn " + std::to_string(turnNum) + " " + std::to_string(_currentLog->TurnEnds()));
    if (turnNum != _currentLog->TurnEnds() + 1) {
        // Already accepted (or not the next one): nothing to apply, but the turn the owner
        // waits on may be this one, so it is woken as for any authority message.
        OnPendingActionAdded();
        return;
    }
    // Logged before the action is queued, so a repeat is refused even while the first is still
    // pending.
    _currentLog->LogEndTurn();
    const std::int64_t now = _env.clockService != nullptr ? _env.clockService->GetTime() : 0;
    AddPendingAction(std::make_unique<EndTurnAction>(*_board, turnNum, now, TakeAuthorityTurnTime(turnNum + 1)));
}


void GameClientBase::GameEnd(const std::string& winnerId, const std::string& reason) {
    RecursiveMutexLock guard(_lock);
    // Stored before the board test, so EndOfMatch can answer even when no battle was started.
    _matchEnd = MatchEnd{winnerId, reason};
    if (!_board) return;
    AddPendingAction(std::make_unique<EndGameAction>(
        *_board, _board->GetHero(winnerId), QelUtilities::EnumFromString(reason, GameCompleteReason::Default)));
}

std::optional<GameClientBase::MatchEnd> GameClientBase::EndOfMatch() const {
    RecursiveMutexLock guard(_lock);
    return _matchEnd;
}

void GameClientBase::MatchReady(const std::string&) {}

void GameClientBase::UserMessage(const std::string& heroId, const std::string& message) {
    if (Log::Keeps(Log::Severity::Debug))
        Log::Info("GameClientBase.UserMessage: " + heroId + " " + message);
}

// The owner is woken with `_lock` held; the lock is recursive, so callers here may already hold
// it.
void GameClientBase::AddPendingAction(std::unique_ptr<IAction> action) {
    RecursiveMutexLock guard(_lock);
    _pendingActions.push_back(std::move(action));
    ++_pendingCount;
    OnPendingActionAdded();
}

// Needs `_lock` held. Firings are converted first and so line up behind the actions already
// pending.
std::unique_ptr<IAction> GameClientBase::TakePendingAction() {
    TakeTimerFirings();
    if (_pendingActions.empty()) return nullptr;
    auto action = std::move(_pendingActions.front());
    _pendingActions.pop_front();
    --_pendingCount;
    return action;
}

// The handler gets ownership and runs under `_lock`; it may call back into the mirror from the
// same thread. The result tells whether more actions are pending.
bool GameClientBase::ProcessPendingAction(const std::function<void(std::unique_ptr<IAction>)>& handler) {
    RecursiveMutexLock guard(_lock);
    if (auto action = TakePendingAction()) handler(std::move(action));
    return !_pendingActions.empty();
}

void GameClientBase::ProcessAllPendingActionsImmediately() {
    // One hold for the whole drain: an action another thread adds meanwhile waits for the
    // lock and is taken by the next drain (its owner is woken for it, as for any other).
    RecursiveMutexLock guard(_lock);
    for (std::int64_t steps = 0;; ++steps) {
        // Tested on every step, since running an action may remove the board.
        if (!_board) return;
        // Queue updates and taken actions count alike, so a battle that keeps producing work ends
        // in an exception instead of an endless loop under the lock.
        if (steps == RestoreLog::MAX_QUEUE_STEPS) {
            const std::string message = "ProcessAllPendingActionsImmediately: the battle queue did not drain in " +
                                        std::to_string(RestoreLog::MAX_QUEUE_STEPS) + " steps";
            _board->LogMessage(message, Log::Severity::Fatal);
            throw std::runtime_error(_boardName + ": " + message);
        }
        // The queue is emptied before another pending action goes in, so that action meets the
        // state its predecessors left.
        if (!_board->BattleQueue.IsEmpty()) {
            _board->BattleQueue.Update();
            continue;
        }
        if (auto action = TakePendingAction()) _board->BattleQueue.AddAction(std::move(action), true);
        if (_pendingActions.empty()) return;
    }
}

// The flags reach a board made afterwards; MakeBoard copies the environment, so a running battle
// keeps its own.
void GameClientBase::SetEnvironmentFlags(bool needCardShuffle, bool needTimerEvents) {
    RecursiveMutexLock guard(_lock);
    _env.needCardShuffle = needCardShuffle;
    _env.needTimerEvents = needTimerEvents;
}

// Stops the timers before the board is disposed. Board pointer and log are kept, unlike in
// DropData.
void GameClientBase::Dispose() {
    RecursiveMutexLock guard(_lock);
    DropTimers();
    if (_board) _board->Dispose();
}

void GameClientBase::DropData() {
    RecursiveMutexLock guard(_lock);
    DropTimers();
    if (_board) _board->Dispose();
    _board.reset();
    // Without a log the next GameStart counts as a first start and builds a new board.
    _currentLog.reset();
}

}  // namespace qel
