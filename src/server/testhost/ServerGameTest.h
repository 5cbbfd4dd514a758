#pragma once

#include "rules/protocol/GameDataSerialization.h"
#include "server/bots/AIBotConfig.h"
#include "server/match/IServerGameListener.h"
#include "foundation/core/ThreadSafety.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace qel {

class AIBot;
class AbilityExecutorProvider;
class BotNetworkPlayer;
class ClockService;
class IMatchObserver;
class PacedSleeper;
class ServerGame;
class ServerGameServerInterface;

// One in-process bot-against-bot match: an authoritative ServerGame and two network bots that
// talk to it through in-process interfaces. The match routes every answer; this host hands
// each seat's records to that seat's bot (its mirror and its request answers). After every move
// the match processed, each bot's mirror board is compared with the authoritative board once
// the mirror has applied the move; every difference is counted and logged.
//
// Threads: Start runs the match worker on a thread of its own; each bot runs its loop thread.
// The listener calls come on the worker, with no lock of the match held. Lock order (outer
// first): a bot's step lock, its mirror's lock, the match's queue lock; the worker takes a
// bot's step lock (a rejoin start, the board comparison) holding none of the others.
// _resultMutex is a leaf.
class ServerGameTest final : private IServerGameListener {
public:
    using LogFunction = std::function<void(const std::string& message, int level)>;

    // The clock service every test match and its bots share (made on first use).
    static ClockService& SharedClockService();

    // `clockService` outlives the match. `pacing` scales every wait of the match and its bots
    // (1 = as specified, 0 = none). `onMove`, when given, hears each processed move as a line.
    ServerGameTest(std::string token, std::optional<AIBotConfig> config, LogFunction logFunction,
                   ClockService& clockService, double pacing = 1.0, LogFunction onMove = nullptr);
    ServerGameTest(std::string token, std::optional<AIBotConfig> config, LogFunction logFunction);
    ~ServerGameTest();
    ServerGameTest(const ServerGameTest&) = delete;
    ServerGameTest& operator=(const ServerGameTest&) = delete;

    // Before Start: `observer` (outliving the match) follows the authority's board and moves.
    void SetObserver(IMatchObserver* observer) { _observer = observer; }
    // Starts the match worker, then both bots look for the match.
    void Start();
    // Blocks until the worker and both bot loops ended.
    void WaitForEnd();
    // Ends a match that is still running (worker and bots), then waits for it.
    void Stop();

    const std::string& Token() const { return _token; }
    bool Finished() const { return _finished.load(); }
    // The match completed (a winner or a draw by the rules); false when it failed or was stopped.
    bool Completed() const;
    bool Failed() const { return _failed.load(); }
    std::optional<GameDataSerialization::SrvGameCompleteData> Result() const;
    int BoardDifferences() const { return _differences.load(); }
    int Comparisons() const { return _comparisons.load(); }
    std::vector<std::string> DifferenceMessages() const;
    ServerGame& Game() { return *_game; }

private:
    void AddBot(const std::string& id);
    void ThreadLoop();
    // IServerGameListener, on the worker.
    void SendToSeat(int seat, const ServerGameMessage& message) override;
    void OnMatchReady() override;
    void OnPlayersReady() override;
    void OnMatchStarted() override;
    void OnMoveProcessed(int senderSeat, const ServerGameMessage& message) override;
    void OnMatchContinue(int seat) override;
    void OnMatchCompleted() override {}
    void Log(const std::string& text, int level) override;
    bool IsLogged(int) const override { return static_cast<bool>(_log); }

    void StartMirror(int seat, const GameDataSerialization::GameStateData& state);
    // The mirror of `seat` takes a move the match accepted; `line` describes it once.
    void Mirror(int seat, const ServerGameMessage& message);
    void CompareBoards();
    void Move(const std::string& line);

    struct PlayCheck {
        std::string cardId;
        std::string targetId;
    };

    std::string _token;
    std::optional<AIBotConfig> _config;
    LogFunction _log;
    LogFunction _onMove;
    IMatchObserver* _observer = nullptr;
    ClockService& _clockService;
    double _pacing;
    std::unique_ptr<ServerGame> _game;
    std::vector<std::unique_ptr<AbilityExecutorProvider>> _executorProviders;
    std::vector<std::unique_ptr<ServerGameServerInterface>> _serverProxies;
    std::vector<std::unique_ptr<PacedSleeper>> _sleepers;
    std::vector<std::unique_ptr<AIBot>> _bots;
    std::vector<std::unique_ptr<BotNetworkPlayer>> _clients;

    // Worker only; the comparison runs between two of its passes.
    bool _compareDue = false;
    std::vector<PlayCheck> _playChecks;

    std::atomic<bool> _stopping{false};
    std::atomic<bool> _finished{false};
    std::atomic<bool> _failed{false};
    std::atomic<int> _differences{0};
    std::atomic<int> _comparisons{0};
    mutable Mutex _resultMutex;
    std::optional<GameDataSerialization::SrvGameCompleteData> _result QEL_GUARDED_BY(_resultMutex);
    std::vector<std::string> _differenceMessages QEL_GUARDED_BY(_resultMutex);
    std::thread _worker;
};

} // namespace qel
