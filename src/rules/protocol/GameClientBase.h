#pragma once

#include "foundation/core/ThreadSafety.h"
#include "rules/board/GameEnvironment.h"
#include "rules/protocol/IClientInterface.h"
#include "rules/protocol/RestoreLog.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qel {

class Board;
class IAction;
class PlayerData;

// A client's (or a bot's) mirror of a battle it does not decide. Every authority message
// becomes one pending action; the owner's loop hands them to the board's queue. The mirror keeps
// the move log it accepted and, on a (re)start, keeps its board when that log equals the
// authority's, else rebuilds the board from the seed and replays the authority's log.
//
// Threads: the authority may call from another thread than the one that drains. Every entry
// point takes the mirror's re-entrant lock, and so does each step of the headless drive, so a
// rebuild never replaces a board while it is being driven. HasPendingActions and Started need no lock.
// The board's timers fire on the clock's thread into a sink made for that board (held weakly
// by the timers, detached when the board is replaced or dropped): a firing only notes itself
// under _timerMutex and wakes the owner; the drive turns it into the timer's action on its own
// thread. So no firing runs inside a board being freed, and no teardown waits for one.
// Lock order (outer first): _lock, a sink's mutex, _timerMutex, then whatever the owner's
// OnPendingActionAdded takes (a leaf).
class GameClientBase : public IClientInterface {
public:
    // p1Data is the local player (always the board's Player1Hero), p2Data the opponent; both are
    // owned by the host and outlive the mirror.
    GameClientBase(std::string boardName, GameEnvironment env, PlayerData& p1Data, PlayerData& p2Data);
    ~GameClientBase() override;
    GameClientBase(const GameClientBase&) = delete;
    GameClientBase& operator=(const GameClientBase&) = delete;

    Board* GetClientBoard() override;
    void PlayCard(const std::string& cardId, const std::string& targetId) override;
    void GameEnd(const std::string& winnerId, const std::string& reason) override;
    void GameStart(int index, int firstPlayerIndex, std::shared_ptr<DeckCardList> deck,
                   std::shared_ptr<DeckCardList> otherDeck, std::int64_t seed, int turnNum, int timeLeft,
                   const RestoreLog* restoreLog) override;
    void Mulligan(const std::string& heroId, const std::string& cardId) override;
    void StartTurn(int turnNum) override;
    // Kept for the StartTurn or GameStart of that turn; without it the board's own rule holds.
    void TurnTime(int turnNum, int seconds) override;
    void MatchReady(const std::string& token) override;
    void UserMessage(const std::string& heroId, const std::string& message) override;

    void AddPendingAction(std::unique_ptr<IAction> action);
    // Under the lock: hands the oldest pending action to `handler` (still under the lock) when
    // there is one; returns whether further actions remain pending.
    bool ProcessPendingAction(const std::function<void(std::unique_ptr<IAction>)>& handler);
    bool HasPendingActions() const { return _pendingCount.load() > 0; }
    // Headless drive: runs the board's queue; whenever it is empty hands over one pending action
    // (hold queue), and returns right after handing over the last one.
    void ProcessAllPendingActionsImmediately();

    // The authority's end of the match ("gamecomplete"): kept whatever the board held when it
    // came (no board while waiting for a restart, moves whose echo was lost), so the match is
    // over for this client either way. None until then.
    struct MatchEnd {
        std::string winnerId;  // empty: a draw or no winner
        std::string reason;    // a GameCompleteReason name
    };
    std::optional<MatchEnd> EndOfMatch() const;

    // Whether a battle view was ever attached to this mirror (the battle began for the player).
    // Any thread: the battle connection's thread reads it after each connect.
    bool Started() const { return _started.load(std::memory_order_acquire); }
    // Before a start: whether the next board shuffles its decks and runs its turn and mulligan
    // timers (an offline tutorial battle does neither, on its authority as on its mirror).
    void SetEnvironmentFlags(bool needCardShuffle, bool needTimerEvents);

    // Disposes the board, which stays referenced.
    void Dispose();
    // Disposes and forgets the board and the log: the next start is a first start.
    void DropData();

    // The moves this mirror accepted; null before the first start. Read it under Lock().
    const RestoreLog* CurrentLog() const QEL_REQUIRES(_lock) { return _currentLog ? &*_currentLog : nullptr; }
    // The number of moves in that log (0 before the first start); any thread.
    int AcceptedMoveCount() const { RecursiveMutexLock guard(_lock); return _currentLog ? _currentLog->LogLength() : 0; }
    int Index() const { RecursiveMutexLock guard(_lock); return _index; }
    bool IsFirst() const { RecursiveMutexLock guard(_lock); return _isFirst; }
    std::int64_t Seed() const { RecursiveMutexLock guard(_lock); return _seed; }

protected:
    // Runs before an old board is dropped (the battle view clears its views here).
    virtual void HandleNeedNewBoard() {}
    // Runs after an authority message became a pending action or repeated an end of turn
    // already accepted (under the lock), or a timer of the board fired (on the clock's thread):
    // signal, do not block.
    virtual void OnPendingActionAdded() {}

    // The owner's view attached for the first time; true only on the first call. A rebuild of
    // the board (DropData, a restart) does not clear it.
    bool MarkStarted() { return !_started.exchange(true, std::memory_order_acq_rel); }

    // Accepts the end of turn turnNum once, whether the authority or the local timer reports it;
    // the owner is woken either way.
    void HandleEndTurn(int turnNum);

    RecursiveMutex& Lock() QEL_RETURN_CAPABILITY(_lock) { return _lock; }
    GameEnvironment& Env() { return _env; }
    PlayerData& P1Data() { return _p1Data; }
    PlayerData& P2Data() { return _p2Data; }
    const std::string& BoardName() const { return _boardName; }

private:
    class TimerSink;
    void MakeBoard() QEL_REQUIRES(_lock);
    // Detaches the current board's timers and forgets their firings not yet taken.
    void DropTimers() QEL_REQUIRES(_lock) QEL_EXCLUDES(_timerMutex);
    // Clock thread, through the sink: turnNum none = the mulligan timer.
    void PostTimerFiring(std::optional<int> turnNum) QEL_EXCLUDES(_timerMutex);
    // The firings noted since, as actions.
    void TakeTimerFirings() QEL_REQUIRES(_lock) QEL_EXCLUDES(_timerMutex);
    // The oldest pending action (the timer firings noted first), or null.
    std::unique_ptr<IAction> TakePendingAction() QEL_REQUIRES(_lock) QEL_EXCLUDES(_timerMutex);

    mutable RecursiveMutex _lock;
    std::unique_ptr<Board> _board QEL_GUARDED_BY(_lock);
    std::optional<MatchEnd> _matchEnd QEL_GUARDED_BY(_lock);
    std::shared_ptr<TimerSink> _timerSink QEL_GUARDED_BY(_lock);  // the current board's
    Mutex _timerMutex;
    std::vector<std::optional<int>> _timerFirings QEL_GUARDED_BY(_timerMutex);
    int _index QEL_GUARDED_BY(_lock) = 0;
    bool _isFirst QEL_GUARDED_BY(_lock) = false;
    std::int64_t _seed QEL_GUARDED_BY(_lock) = 0;
    std::deque<std::unique_ptr<IAction>> _pendingActions QEL_GUARDED_BY(_lock);
    // Pending actions and timer firings not yet taken; read without a lock.
    std::atomic<int> _pendingCount{0};
    // Set once on the main thread, read from any.
    std::atomic<bool> _started{false};
    std::optional<RestoreLog> _currentLog QEL_GUARDED_BY(_lock);
    struct AuthorityTurnTime {
        int turnNum = 0;
        int seconds = 0;
    };
    // The authority's last word on a turn's length, until that turn starts here.
    std::optional<AuthorityTurnTime> _authorityTurnTime QEL_GUARDED_BY(_lock);
    // The length told for turnNum, taken (so a later turn does not reuse it).
    std::optional<int> TakeAuthorityTurnTime(int turnNum) QEL_REQUIRES(_lock);
    GameEnvironment _env;  // set at construction; its flags by SetEnvironmentFlags
    PlayerData& _p1Data;  // owned by the host
    PlayerData& _p2Data;  // owned by the host
    std::string _boardName;  // set at construction
};

}  // namespace qel
