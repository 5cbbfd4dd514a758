#pragma once

#include "foundation/core/ThreadSafety.h"
#include "rules/protocol/GameClientBase.h"
#include "rules/board/PlayerData.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <thread>

namespace qel {

class IBattleServerInterface;
class IBotInterface;
class PacedSleeper;

// The player records a mirror refers to; a base of BotNetworkPlayer so they exist before the
// mirror is built.
struct BotNetworkPlayerData {
    PlayerData botPlayer;
    PlayerData otherPlayer;
};

// A network bot: a client mirror of one battle fed by its battle connection, with a bot that
// plays from the mirror board as its local side (always Player1). The connection's thread
// calls MatchReady, GameStart and the moves; the bot's own loop thread alone applies the
// pending moves to the board and runs the bot's steps, once a (paced) second.
//
// Lock order (outer first): _stepMutex, the mirror's lock, the authority's queue lock (the
// bot's requests queue there from inside a step); _activityMutex is a leaf. GameStart takes
// _stepMutex, so an authority calls it holding none of its own locks. The loop asks for a
// reconnect only after it released _stepMutex, so a reconnect that starts the game again on
// the same thread does not lock it twice. A step that fails (anything but the mirror being out
// of step, which reconnects) is logged and ends this bot's loop; Failed tells.
//
// Driven (SetDriven before the first start): no loop thread at all. The host that runs the
// authority calls Step on its own thread, between the authority's passes (lock-step).
class BotNetworkPlayer : private BotNetworkPlayerData, public GameClientBase {
public:
    // `battleServer`, `bot` and `sleeper` outlive this player. The sleeper times the loop and
    // the bot's waits; at pacing 0 an idle loop waits for the next authority message instead.
    BotNetworkPlayer(GameEnvironment env, IBattleServerInterface& battleServer, IBotInterface& bot, PlayerData botPlayer,
                     PacedSleeper& sleeper);
    ~BotNetworkPlayer() override;

    void MatchReady(const std::string& token) override;
    void GameStart(int index, int firstPlayerIndex, std::shared_ptr<DeckCardList> deck,
                   std::shared_ptr<DeckCardList> otherDeck, std::int64_t seed, int turnNum, int timeLeft,
                   const RestoreLog* restoreLog) override;

    // Ends the loop (and any wait of the bot) and joins it.
    void Stop();
    // Blocks until the loop has ended (the board completed or Stop). True when no loop runs.
    void WaitForLoopEnd();
    bool LoopRunning() const { return _loopRunning.load(); }
    // The loop ended on a failure of a step.
    bool Failed() const { return _failed.load(); }
    // Wakes an idle loop (an answer arrived that carries no move).
    void Wake();

    // Before the first GameStart: the host drives the bot through Step instead of a loop thread.
    void SetDriven(bool driven) { _driven = driven; }
    // Driven: one pass of the loop (apply the pending moves, then the bot's step) on the
    // caller's thread. False when the bot is idle for now (nothing pending, no queued move), its
    // board completed (the host disposes it) or its step failed.
    bool Step();

    // For hosts that compare the mirror with its authority: waits until every pending move
    // has been applied and the board's queue is empty (or the loop ended), then runs `check`
    // with the board while no step runs.
    void WithSettledBoard(const std::function<void(Board*)>& check);

protected:
    void OnPendingActionAdded() override;

private:
    void ThreadBody();
    bool Settled();
    // No move is pending for `board` (the current one) and its queue is empty.
    bool IdleBoard(const Board* board) const;
    enum class StepOutcome { Idle, Busy, Reconnect, Failed, Ended };
    // One apply-and-step, under _stepMutex.
    StepOutcome StepLocked() QEL_REQUIRES(_stepMutex);

    IBattleServerInterface& _battleServer;
    IBotInterface& _bot;
    PacedSleeper& _sleeper;

    // Held around a game start and around each apply-and-step; orders the loop's start and end.
    Mutex _stepMutex;
    std::condition_variable _settledChanged;  // with _stepMutex
    Mutex _activityMutex;
    std::condition_variable _activityChanged;  // with _activityMutex
    std::uint64_t _activity QEL_GUARDED_BY(_activityMutex) = 0;
    bool _stopping QEL_GUARDED_BY(_activityMutex) = false;
    std::atomic<bool> _loopRunning{false};  // written under _stepMutex
    std::atomic<bool> _failed{false};
    bool _driven = false;  // set before the first start
    std::thread _loop QEL_GUARDED_BY(_activityMutex);
};

} // namespace qel
