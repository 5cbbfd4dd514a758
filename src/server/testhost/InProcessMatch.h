#pragma once

#include "rules/protocol/GameDataSerialization.h"
#include "bots/AIBotConfig.h"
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
class CardDescription;
class ClockService;
class IMatchObserver;
class PacedSleeper;
class ServerGame;
class ServerGameServerInterface;

// One in-process bot-against-bot match: an authoritative ServerGame and two network bots that
// talk to it through in-process interfaces. The match routes every answer; this host hands
// each seat's records to that seat's bot (its mirror and its request answers). Each bot's
// mirror board is compared with the authoritative board once the mirror has applied the moves:
// after every move the match processed (Comparison::EveryMove, the default) or once, at the
// end of the match (MatchEnd); every difference is counted and logged. A mirror starts from
// the seat's game state read back from the packed wire form; with MatchEnd, from the record
// the match sent.
//
// Threads: with waits (pacing > 0) the match worker runs on a thread of its own and each bot
// runs its loop thread. The listener calls come on the worker, with no lock of the match held.
// Lock order (outer first): a bot's step lock, its mirror's lock, the match's queue lock; the
// worker takes a bot's step lock (a rejoin start, the board comparison) holding none of the
// others. At pacing 0 the match runs lock-step on one thread (Start's worker, or the caller
// of Run): a pass of the authority, then a step of each bot, with the match's own manual
// timers run in between; no thread waits for another. _resultMutex is a leaf.
class InProcessMatch final : private IServerGameListener {
public:
    using LogFunction = std::function<void(const std::string& message, int level)>;

    // The clock service every test match and its bots share (made on first use).
    static ClockService& SharedClockService();

    // `clockService` outlives the match. `pacing` scales every wait of the match and its bots
    // (1 = as specified, 0 = none). `onMove`, when given, hears each processed move as a line.
    InProcessMatch(std::string token, std::optional<AIBotConfig> config, LogFunction logFunction,
                   ClockService& clockService, double pacing = 1.0, LogFunction onMove = nullptr);
    InProcessMatch(std::string token, std::optional<AIBotConfig> config, LogFunction logFunction);
    ~InProcessMatch();
    InProcessMatch(const InProcessMatch&) = delete;
    InProcessMatch& operator=(const InProcessMatch&) = delete;

    enum class Comparison { EveryMove, MatchEnd };
    // Before Start or Run.
    void SetComparison(Comparison comparison) { _comparison = comparison; }

    // Before Start: `observer` (outliving the match) follows the authority's board and moves.
    void SetObserver(IMatchObserver* observer) { _observer = observer; }
    // Before Start or Run: the lowest level of the match's own log (0 debug, 1 trace, 2 warning)
    // handed to the log function; the match builds no text below it. 0 unless set.
    void SetLogMinimum(int level) { _logMinimum = level; }

    // Starts the match worker, then both bots look for the match.
    void Start();
    // Plays the whole match on the calling thread when it runs lock-step (pacing 0); otherwise
    // Start, then WaitForEnd.
    void Run();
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
    void AddBot(const std::string& id, const std::vector<const CardDescription*>& deck);
    void ThreadLoop();
    void LockStepLoop();
    void Finish();
    bool LockStep() const { return _ownClock != nullptr; }
    // IServerGameListener, on the worker.
    void SendToSeat(int seat, const ServerGameMessage& message) override;
    void OnMatchReady() override;
    void OnPlayersReady() override;
    void OnMatchStarted() override;
    void OnMoveProcessed(int senderSeat, const ServerGameMessage& message) override;
    void OnMatchContinue(int seat) override;
    void OnMatchCompleted() override {}
    void Log(const std::string& text, int level) override;
    bool IsLogged(int level) const override { return _log && level >= _logMinimum; }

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
    int _logMinimum = 0;
    // Lock-step matches run their timers on a service of their own over the given service's
    // clock, touched only by the match's worker thread, so it takes no locks at all.
    std::unique_ptr<ClockService> _ownClock;
    IMatchObserver* _observer = nullptr;
    ClockService& _clockService;
    double _pacing;
    Comparison _comparison = Comparison::EveryMove;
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
