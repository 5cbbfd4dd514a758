#pragma once

#include "foundation/core/GameError.h"
#include "foundation/core/ThreadSafety.h"
#include "rules/board/GameEnvironment.h"
#include "rules/board/PlayerData.h"
#include "rules/protocol/IBattleServerInterface.h"
#include "rules/protocol/RestoreLog.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qel {

class Board;
class GameClientBase;

// The in-process authority of an offline battle (training, campaign, tutorial). It plays the
// battle server's part behind IBattleServerInterface: every move of either player is checked
// and carried out on its own authoritative board, "CheckBoard", by the same apply rules the
// battle server uses (RestoreLog::Apply*), logged, and only then forwarded to the client mirror,
// as the server echoes it. A refused move is never forwarded; its error goes to the caller's
// result. Once the check board is complete every move gets the silent refusal.
//
// Threads: none of its own. Everything (moves, Update, Reconnect, Dispose) runs on the client's
// main thread. The check board's turn and mulligan timers run on the environment's clock
// service; a firing is only noted (any thread, under _timerMutex) and carried out by the next
// Update. A move is checked and forwarded within the caller's call; the forwarded move waits in
// the mirror's queue until the battle loop shows it.
//
// What the board view (the battle loop) calls, once a frame on the main thread:
// - Update(), after the environment's clock service has run its due timers (a service without
//   a thread of its own: its RunPass, before Update);
// - on a BoardInconsistencyException from the mirror's board: the mirror's DropData(), then at
//   once Reconnect(): the authority sends the mirror a fresh GameStart (same seed and decks, the
//   current turn and time left, the log of every accepted move), and the mirror rebuilds its
//   board through the normal replay path (HandleNeedNewBoard once);
// - optionally DoDebugChecks(its pending list is empty) when the battle is idle.
// The starter calls Init (the mirror) before the start, the flow Dispose at the end.
//
// Ownership: the mirror is the host's unless handed over with Init(unique_ptr); it must outlive
// the authority's use of it (until Dispose). The check board and its player records are owned
// here. The environment's clock service and executor provider are the host's.
class GameWithCheckBoard : public IBattleServerInterface {
public:
    explicit GameWithCheckBoard(GameEnvironment env);
    ~GameWithCheckBoard() override;
    GameWithCheckBoard(const GameWithCheckBoard&) = delete;
    GameWithCheckBoard& operator=(const GameWithCheckBoard&) = delete;

    // The client mirror that receives the accepted moves (not owned).
    void Init(GameClientBase& me);
    // The same, owned by this authority from now on.
    void Init(std::unique_ptr<GameClientBase> me);
    GameClientBase* Me() const { return _me; }

    void PlayCard(const Card& card, const GameEntity* target, std::shared_ptr<IServerCallResult> result) override;
    void EndTurn(int turnNumber, std::shared_ptr<IServerCallResult> result) override;
    // The local player (side Player1) gives up: Player2Hero wins by "Surrender".
    void Surrender(std::shared_ptr<IServerCallResult> result) override;
    void Mulligan(const Hero& hero, const Card* card, std::shared_ptr<IServerCallResult> result) override;
    // Disposes the check board and stops Update; the mirror is disposed by the board view.
    void Dispose() override;
    ServerState GetState() override { return ServerState::Connected; }
    // Emotes of an offline battle go nowhere; the result hears success.
    void SendUserMessage(const std::string& message, std::shared_ptr<IServerCallResult> result) override;
    // Sends the mirror the battle again (see the class comment); nothing before the start.
    void Reconnect() override;

    // Per frame, on the main thread: carries out the check board's timer firings. Nothing after
    // Dispose.
    virtual void Update();

    // Null before the start and after Dispose.
    Board* CheckBoard() const { return _checkBoard.get(); }
    // Every move the check board accepted, in order.
    const RestoreLog& MoveLog() const { return _log; }
    std::chrono::system_clock::time_point CreateTime() const { return _createTime; }
    bool Disposed() const { return _disposed; }
    // How often the mirror was sent a start (the first start included).
    int MirrorStarts() const { return _mirrorStarts; }

    // The debug board check: when the mirror's board is not complete, nothing is pending on the
    // mirror, both queues are empty and `viewIdle` (the board view has nothing pending), the
    // mirror's board is compared with the check board (DebugCmpBoards). Returns the number of
    // differences, or none when the check did not run.
    std::optional<int> DoDebugChecks(bool viewIdle = true, std::vector<std::string>* differences = nullptr);

    // Runs after every start the mirror was sent (the first one, and each Reconnect), with the
    // mirror's (possibly new) board: a bot or view that reads the mirror's board re-points here.
    void SetOnMirrorStarted(std::function<void(Board&)> onMirrorStarted) { _onMirrorStarted = std::move(onMirrorStarted); }

protected:
    // Builds the check board and starts the mirror. myIndex is the local player's seat (0 in
    // every offline game), firstPlayerIndex the seat that begins; a log (never given by the
    // offline games) is replayed on the check board first.
    void StartGame(std::shared_ptr<DeckCardList> player1Deck, std::shared_ptr<DeckCardList> player2Deck, int myIndex,
                   int firstPlayerIndex, int seed, GameEnvironment env, int turnNum, int timeLeft,
                   const RestoreLog* restoreLog);
    virtual void OnMirrorStarted(Board& board);
    GameEnvironment& Environment() { return _env; }

private:
    class TimerSink;
    // The silent refusal when the check board is complete (or absent).
    bool RefusedSilently(const std::shared_ptr<IServerCallResult>& result);
    static void Answer(const std::shared_ptr<IServerCallResult>& result, const GameError& error);
    void SendMirrorStart(int turnNum, int timeLeft);
    void ApplyTimerFirings();
    // An accepted end of turn (by request or by the turn timer): logged and forwarded.
    void AcceptEndTurn(int turnNumber);
    // After a mulligan or the mulligan timer closed the phase: the mirror hears the end.
    void ForwardMulliganEndIfOver();
    // The mirror hears the local player's surrender: the winner is its board's Player2Hero.
    void ForwardSurrender();

    GameClientBase* _me = nullptr;  // the mirror; owned by the host or by _ownedMe
    std::unique_ptr<GameClientBase> _ownedMe;
    std::unique_ptr<Board> _checkBoard;
    std::chrono::system_clock::time_point _createTime;
    GameEnvironment _env;
    PlayerData _player1Data;  // the check board's players, owned here
    PlayerData _player2Data;
    RestoreLog _log;
    // What the mirror's start is built from (kept for Reconnect).
    std::shared_ptr<DeckCardList> _startDeck1;
    std::shared_ptr<DeckCardList> _startDeck2;
    int _myIndex = 0;
    int _firstPlayerIndex = 0;
    int _seed = 0;
    bool _mulliganEndSent = false;
    bool _disposed = false;
    int _mirrorStarts = 0;
    std::function<void(Board&)> _onMirrorStarted;

    std::shared_ptr<TimerSink> _timerSink;
    Mutex _timerMutex;
    std::vector<std::optional<int>> _timerFirings QEL_GUARDED_BY(_timerMutex);  // none = the mulligan timer
};

}  // namespace qel
