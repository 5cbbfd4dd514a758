#pragma once

#include "rules/protocol/GameDataSerialization.h"
#include "rules/board/PlayerData.h"
#include "rules/protocol/RestoreLog.h"
#include "server/match/IServerGameListener.h"
#include "foundation/core/ThreadSafety.h"

#include <array>
#include <chrono>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qel {

class AbilityExecutorProvider;
class Board;
class ClockService;
class Hero;

// The authority of one online match. It owns the board, the move log and the two seats, and
// changes them on one worker thread, one queued action per pass; every outcome is reported to
// the owner's listener, already routed per seat (see ServerGameMessage).
//
// Threads and locks:
// - Entry operations (JoinPlayer ... Ping), the board's timers (through the match's timer sink)
//   and the disconnect-check timer may come from any thread; they only queue under _mutex.
// - ProcessQueue (or ProcessPending) runs on one worker thread. A pass takes one action under _mutex and applies it
//   with no lock held, so a listener call may queue (and may take its own locks, such as a bot's
//   step lock) without a lock-order cycle with the threads that queue.
// - Lock order: _sink->mutex before _mutex. _mutex is a leaf otherwise: nothing is called
//   under it but the listener's Log and OnActionQueued, and the board's SetName.
// - Dispose runs on the worker, or after the worker stopped (the destructor); the owner keeps
//   its listener alive until then.
//
// Every move is checked against the sender's seat before it is applied or echoed. Refusals
// are values: the refused record, its `error` set, goes back to its sender only. A move before
// the board exists, a deck that does not hold exactly DeckCardList::MaxCards known cards, a
// mulligan naming a hero that is not the sender's and a surrender before the board are refused
// with a warning; the match goes on.
class ServerGame {
public:
    enum class ActionEnum : int {
        PlayerReady = 0, JoinPlayer = 1, GameStart = 2, MulliganTimeElapsed = 3, TurnEnd = 4,
        TurnTimerEnd = 5, Card = 6, Mulligan = 7, PlayStart = 8, Complete = 9, Surrender = 10,
        Disconnect = 11, CheckDisconnect = 12, Ping = 13, UserMessage = 14,
    };
    static const char* ActionName(ActionEnum action);

    // The life cycle of a match. A match may complete from any state before Completed (no
    // second player in time, a disconnect before the board); Completed counts as past every
    // earlier state for IsReady and Started.
    enum class MatchState : int {
        Created = 0,      // waiting for both seats to join
        Joined = 1,       // both seats joined ("matchready")
        PlayersReady = 2, // both decks accepted, board built, start queued
        Started = 3,      // mulligan phase and turns
        Completed = 4,    // the board completed (or the match ended without one)
        Disposed = 5,     // torn down; nothing is queued or processed any more
    };

    // The record of a queued action, by kind; monostate for actions without a record.
    using Record = std::variant<std::monostate, GameDataSerialization::NetRequestData,
                                GameDataSerialization::PlayerJoinData, GameDataSerialization::PlayerReadyData,
                                GameDataSerialization::TurnEndData, GameDataSerialization::CardPlayData,
                                GameDataSerialization::MulliganData, GameDataSerialization::SurrenderData,
                                GameDataSerialization::PingData, GameDataSerialization::UserMessageData>;
    struct ActionData {
        ActionEnum action;
        Record data;
        // The record's common fields; null without a record.
        GameDataSerialization::NetRequestData* Base();
    };

    enum class PlayerStateEnum : int { None = 0, Join = 1, Ready = 2 };

    // One seat. Written by the worker only.
    class PlayerState {
    public:
        explicit PlayerState(int index);
        Hero* GetHero(Board* board) const;
        void Join(const std::string& id);
        void Ready(const GameDataSerialization::PlayerReadyData& data);
        bool CheckTimedOut(const ServerGame& game) const;
        void BuildGameStartData(int firstPlayerIndex, const Board& board, const PlayerState& other);

        std::string Id;
        PlayerStateEnum State = PlayerStateEnum::None;
        std::int64_t disconnectTime = -1;
        PlayerData Player;
        GameDataSerialization::GameStartData gameStartData;
        int _index;
    };

    static constexpr std::int64_t DISCONNECT_TIMEOUT = 120;

    // `listener` and `clockService` outlive the match (the listener until Dispose). `pacing`
    // scales the disconnect-check waits (1 = as specified, 0 = no checks).
    ServerGame(IServerGameListener& listener, ClockService& clockService, double pacing = 1.0);
    ~ServerGame();
    ServerGame(const ServerGame&) = delete;
    ServerGame& operator=(const ServerGame&) = delete;

    void JoinPlayer(const GameDataSerialization::PlayerJoinData& data);
    void PlayerReady(const GameDataSerialization::PlayerReadyData& data);
    void TurnEnd(const GameDataSerialization::TurnEndData& data);
    void PlayCard(const GameDataSerialization::CardPlayData& data);
    void Mulligan(const GameDataSerialization::MulliganData& data);
    void Surrender(const GameDataSerialization::SurrenderData& data);
    void UserMessage(const GameDataSerialization::UserMessageData& data);
    void Disconnect(const GameDataSerialization::NetRequestData& data);
    void Ping(const GameDataSerialization::PingData& data);

    // Worker: from the listener's OnPlayersReady.
    void StartMatch();
    // One worker pass; blocks until an action is pending (or the match is disposed).
    void ProcessQueue();
    // Worker: one pass when an action is queued (waiting up to `wait` for one); false when
    // none came. A host that drives the match and its players on one thread calls this.
    bool ProcessPending(std::chrono::milliseconds wait = std::chrono::milliseconds(0));
    // Any thread: ends a ProcessQueue that waits for an action, without queueing one.
    void WakeWorker();

    // Worker: the player's (re)join state; none (with a warning) before the board exists or
    // for a player id no seat has.
    std::optional<GameDataSerialization::GameStateData> GetGameState(const std::string& playerId);
    // The same, packed as a battle payload.
    std::optional<std::vector<std::uint8_t>> GetGameStateData(const std::string& playerId);
    // None until the match completed.
    std::optional<GameDataSerialization::SrvGameCompleteData> BuildGameCompleteData(const std::string& token);

    void SetBoardName(std::string name);
    void SetFirstPlayer(const std::string& playerId);
    void Dispose();

    // Worker (or after it stopped).
    Board* GetBoard() const { return _serverBoard.get(); }
    const PlayerState& GetPlayerState(int index) const;
    const std::string& FirstPlayerId() const { return _firstPlayerId; }
    // The seat of `playerId`, or -1.
    int SeatOf(const std::string& playerId) const;

    // Any thread (single-word reads for statistics).
    std::size_t QueueLength() const { return _queueLength.load(); }
    MatchState State() const { return _state.load(); }
    bool IsReady() const { return State() >= MatchState::Joined && State() != MatchState::Disposed; }
    bool Started() const { return State() >= MatchState::Started && State() != MatchState::Disposed; }
    bool Completed() const { return State() == MatchState::Completed; }

    // Worker only.
    qel::RestoreLog RestoreLog;

private:
    class TimerSink;
    void AddMessageToQueue(ActionEnum action, Record data) QEL_EXCLUDES(_mutex);
    void Process(ActionData& entry) QEL_EXCLUDES(_mutex);
    // The listener for the worker's own calls (null once disposed), read without the lock:
    // worker only, or after the worker stopped.
    IServerGameListener* Listener() QEL_EXCLUDES(_mutex);
    void SetState(MatchState state) QEL_EXCLUDES(_mutex);
    void LogMessage(const std::string& text, int level) QEL_EXCLUDES(_mutex);
    // Whether the listener logs `level`, read without the lock: worker only, or after the
    // worker stopped.
    bool IsLogged(int level) QEL_EXCLUDES(_mutex);
    void Refuse(int seat, ServerGameMessage::Kind kind, ServerGameMessage::Record record, const std::string& error,
                const std::string& why);
    // Tells the listener a card, end of turn or mulligan was judged (followers of the match).
    void NotifyMove(int sender, const ServerGameMessage& message);
    // Sends an accepted move to both seats (the sender's copy with its id, the other's with -1).
    void Echo(int sender, ServerGameMessage::Kind kind, ServerGameMessage::Record record);
    void Answer(int seat, ServerGameMessage::Kind kind, ServerGameMessage::Record record);
    void SendMulliganEnd();
    void SendGameState(int seat);
    void HandleGameComplete() QEL_EXCLUDES(_mutex);
    void HandleTurnEnd(Hero* hero, int sender, GameDataSerialization::TurnEndData& record);
    void HandleCardPlay(int seat, GameDataSerialization::CardPlayData& record);
    void HandleMulligan(int seat, GameDataSerialization::MulliganData& record);
    void HandleCheckDisconnect();
    void BuildBoard();
    void RegisterDisconnectCheck();
    void Apply(ActionData& entry, int seat);
    std::string CheckDeck(const GameDataSerialization::PlayerReadyData& data, std::string& reason) const;

    mutable Mutex _mutex;
    // Null once disposed; read by producer threads for Log.
    IServerGameListener* _listener QEL_GUARDED_BY(_mutex);
    // The same for the worker's own calls, which need no lock: worker only, or after the
    // worker stopped; only the worker (or Dispose, after it stopped) clears it.
    IServerGameListener* _workerListener;
    // Worker only (or after it stopped).
    std::unique_ptr<Board> _serverBoard;
    std::string _firstPlayerId;
    std::array<PlayerState, 2> _seats;

    std::condition_variable _queueChanged; // with _mutex: an action was queued, or a wake
    std::deque<ActionData> _queue QEL_GUARDED_BY(_mutex);
    bool _wake QEL_GUARDED_BY(_mutex) = false;
    std::atomic<MatchState> _state{MatchState::Created}; // written under _mutex
    std::atomic<std::size_t> _queueLength{0};             // written under _mutex

    ClockService& _clockService;
    std::int64_t _creationTime;
    std::uint64_t _checkCallbackId = 0; // worker only (or after it stopped)
    std::string _boardName QEL_GUARDED_BY(_mutex); // the log prefix of producer threads too
    double _pacing;
    // The timers' way in: held weakly by every callback, detached by Dispose.
    std::shared_ptr<TimerSink> _sink;
    // Made with the board; outlives it.
    std::unique_ptr<AbilityExecutorProvider> _abilityExecutorProvider;
};

} // namespace qel
