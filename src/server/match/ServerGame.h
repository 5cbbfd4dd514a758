#pragma once

#include "rules/protocol/GameDataSerialization.h"
#include "rules/board/PlayerData.h"
#include "rules/protocol/RestoreLog.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qel {

class AbilityExecutorProvider;
class Board;
class ClockService;
class Hero;

// The owner of a match (the registry's live match, or none for the load test); handed back as
// the first argument of every callback.
class IServerGameOwner {
public:
    virtual ~IServerGameOwner() = default;
};

// The authority of one online match. Entry operations may be called from any thread; they only
// queue. Everything else, callbacks included, runs on the one thread that calls ProcessQueue,
// with the queue's lock held.
//
// Rule refusals travel back in the processed record's `error`, with the sender's `id` and
// `playerId`, so the owner can answer the sender. A card, mulligan or end of turn that arrives
// before the board exists is refused the same way, and a "ready" whose deck holds more than ten
// cards or unknown ids is refused with a warning; the match goes on. A surrender before the
// board exists, or a state request for an unknown player, throws out of ProcessQueue: the owner
// ends the match as failed.
class ServerGame {
public:
    enum class ActionEnum : int {
        PlayerReady = 0, JoinPlayer = 1, GameStart = 2, MulliganTimeElapsed = 3, TurnEnd = 4,
        TurnTimerEnd = 5, Card = 6, Mulligan = 7, PlayStart = 8, Complete = 9, Surrender = 10,
        Disconnect = 11, CheckDisconnect = 12, Ping = 13, UserMessage = 14,
    };
    static const char* ActionName(ActionEnum action);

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

    using Instance = IServerGameOwner*;
    std::function<void(Instance)> OnMatchReady;
    std::function<void(Instance)> OnPlayersReady;
    std::function<void(Instance)> OnMatchStarted;
    std::function<void(Instance, GameDataSerialization::PlayerJoinData&)> OnMatchContinue;
    std::function<void(Instance, GameDataSerialization::TurnEndData&)> OnTurnEnd;
    std::function<void(Instance)> OnMulliganEnd;
    std::function<void(Instance, GameDataSerialization::MulliganData&)> OnCardMulligan;
    std::function<void(Instance, GameDataSerialization::CardPlayData&)> OnCardPlayed;
    std::function<void(Instance, GameDataSerialization::PingData&)> OnPing;
    std::function<void(Instance, GameDataSerialization::UserMessageData&)> OnUserMessage;
    // Log sink: level 0 debug, 1 trace, 2 warning.
    std::function<void(const std::string&, int)> Log;

    // `pacing` scales the disconnect-check waits (1 = as specified, 0 = no checks).
    ServerGame(Instance instance, ClockService& clockService, double pacing = 1.0);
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

    void StartMatch();
    // One worker pass; blocks until an action is pending.
    void ProcessQueue();

    // The player's (re)join state, packed as a battle payload. Needs the board and a known id.
    std::vector<std::uint8_t> GetGameStateData(const std::string& playerId);
    // None until the match completed.
    std::optional<GameDataSerialization::SrvGameCompleteData> BuildGameCompleteData(const std::string& token);

    void SetBoardName(std::string name);
    void SetFirstPlayer(const std::string& playerId);
    void Dispose();

    Board* GetBoard() const { return _serverBoard.get(); }
    std::size_t QueueLength() const { return _queueLength.load(); }
    bool IsReady() const { return _isReady.load(); }
    bool Started() const { return _started.load(); }
    bool Completed() const { return _completed.load(); }
    const PlayerState& GetPlayerState(int index) const { return PlayerStates[index]; }
    const std::string& FirstPlayerId() const { return _firstPlayerId; }

    qel::RestoreLog RestoreLog;
    std::vector<PlayerState> PlayerStates;

private:
    struct Guard;
    void AddMessageToQueue(ActionEnum action, Record data);
    void RefuseBeforeBoard(GameDataSerialization::NetRequestData& record, ActionEnum action);
    void LogMessage(const std::string& text, int level) const;
    void HandleGameComplete();
    void HandleTurnEnd(Hero* hero, GameDataSerialization::TurnEndData& record);
    void HandleCardPlay(PlayerState* seat, GameDataSerialization::CardPlayData& record);
    void HandleMulligan(PlayerState* seat, GameDataSerialization::MulliganData& record);
    void HandleCheckDisconnect();
    void BuildBoard();
    void RegisterDisconnectCheck();
    void Apply(ActionData& entry, PlayerState* seat);
    bool IsDeckAcceptable(const GameDataSerialization::PlayerReadyData& data, std::string& reason) const;

    std::unique_ptr<Board> _serverBoard;
    std::string _firstPlayerId;
    std::deque<ActionData> _queue;
    mutable std::recursive_mutex _queueLock;
    std::mutex _eventMutex;
    std::condition_variable _eventCondition;
    bool _hasEvents = false;
    Instance _instance;
    std::atomic<bool> _isReady{false};
    std::atomic<bool> _started{false};
    std::atomic<bool> _completed{false};
    std::atomic<std::size_t> _queueLength{0};
    ClockService& _clockService;
    std::int64_t _creationTime;
    std::uint64_t _checkCallbackId = 0;
    std::string _boardName;
    double _pacing;
    std::shared_ptr<Guard> _guard;
    // Made with the board; outlives it.
    std::unique_ptr<AbilityExecutorProvider> _abilityExecutorProvider;
};

} // namespace qel
