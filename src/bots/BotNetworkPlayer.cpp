#include "bots/BotNetworkPlayer.h"

#include "foundation/core/Log.h"
#include "rules/actions/ActionsQueue.h"
#include "rules/board/Board.h"
#include "foundation/core/GameException.h"
#include "rules/protocol/IBattleServerInterface.h"
#include "bots/IBotInterface.h"
#include "bots/PacedSleeper.h"

#include <stdexcept>

namespace qel {

BotNetworkPlayer::BotNetworkPlayer(GameEnvironment env, IBattleServerInterface& battleServer, IBotInterface& bot,
                                   PlayerData botPlayer, PacedSleeper& sleeper)
    : BotNetworkPlayerData{std::move(botPlayer), PlayerData()},
      GameClientBase("BotBoard(" + BotNetworkPlayerData::botPlayer.Id() + ")", std::move(env),
                     BotNetworkPlayerData::botPlayer, BotNetworkPlayerData::otherPlayer),
      _battleServer(battleServer), _bot(bot), _sleeper(sleeper)
{
    otherPlayer.SetName("Other");
    _bot.SetSleeper(&_sleeper);
    // The mirror's timers only count down: the authority alone ends a turn or the mulligan and
    // forwards that end like any move. A bot whose own clock ran ahead would otherwise play into
    // a turn the authority still holds open, and be refused.
    SetEnvironmentFlags(Env().needCardShuffle, false);
}

BotNetworkPlayer::~BotNetworkPlayer()
{
    Stop();
}

void BotNetworkPlayer::MatchReady(const std::string&)
{
    _bot.BotInit(_battleServer, *botPlayer.Deck());
}

void BotNetworkPlayer::GameStart(int index, int firstPlayerIndex, std::shared_ptr<DeckCardList> deck,
                                 std::shared_ptr<DeckCardList> otherDeck, std::int64_t seed, int turnNum, int timeLeft,
                                 const RestoreLog* restoreLog)
{
    std::thread ended;
    {
        // The step lock orders the start against a running step and against the loop's end:
        // a loop that is still running takes the new board on its next step, one that ended
        // is replaced by a new one.
        MutexLock step(_stepMutex);
        GameClientBase::GameStart(index, firstPlayerIndex, std::move(deck), std::move(otherDeck), seed, turnNum,
                                  timeLeft, restoreLog);
        _bot.BotStartGame(GetClientBoard(), CardSide::Player1);
        if (_driven) {
            _failed = false;
            return;
        }
        if (_loopRunning)
            return;
        // The loop thread object is read by Stop on another thread: swap it only under the
        // lock that Stop takes, and join the ended loop outside both locks.
        MutexLock lock(_activityMutex);
        if (_stopping)
            return;
        ended = std::move(_loop);
        _loopRunning = true;
        _loop = std::thread([this] { ThreadBody(); });
    }
    if (ended.joinable())
        ended.join();
}

void BotNetworkPlayer::OnPendingActionAdded()
{
    // A driven player has no loop to wake: its host steps it after every authority pass.
    if (!_driven)
        Wake();
}

void BotNetworkPlayer::Wake()
{
    {
        MutexLock lock(_activityMutex);
        ++_activity;
    }
    _activityChanged.notify_all();
}

void BotNetworkPlayer::Stop()
{
    {
        MutexLock lock(_activityMutex);
        _stopping = true;
    }
    _activityChanged.notify_all();
    _sleeper.Interrupt();
    WaitForLoopEnd();
}

void BotNetworkPlayer::WaitForLoopEnd()
{
    std::thread loop;
    {
        MutexLock lock(_activityMutex);
        if (_loop.get_id() != std::this_thread::get_id())
            loop = std::move(_loop);
    }
    if (loop.joinable())
        loop.join();
}

bool BotNetworkPlayer::Settled()
{
    return !_loopRunning || IdleBoard(GetClientBoard());
}

void BotNetworkPlayer::WithSettledBoard(const std::function<void(Board*)>& check)
{
    UniqueMutexLock step(_stepMutex);
    while (!Settled())
        _settledChanged.wait(step.Native());
    check(GetClientBoard());
}

bool BotNetworkPlayer::IdleBoard(const Board* board) const
{
    return !HasPendingActions() && (!board || board->BattleQueue.IsEmpty());
}

BotNetworkPlayer::StepOutcome BotNetworkPlayer::StepLocked()
{
    // Only a start or a drop replaces the board, and both happen under the step lock: the
    // board stays the same for the whole step.
    Board* board = GetClientBoard();
    if (!board || board->IsCompleted()) {
        // A driven board stays as it ended until its host has compared it and disposes it.
        if (board && !_driven)
            Dispose();
        return StepOutcome::Ended;
    }
    try {
        // Driven, the step settles the board (the last handed-over action runs too), so the
        // host compares and the bot decides on the board with every move applied; a board with
        // nothing pending and an empty queue is not drained at all.
        if (!_driven)
            ProcessAllPendingActionsImmediately();
        for (int rounds = 0; _driven && !IdleBoard(board); ++rounds) {
            if (rounds == 10000)
                throw std::runtime_error(BoardName() + ": the mirror does not settle");
            ProcessAllPendingActionsImmediately();
        }
        // A driven player's board is compared on the host's thread, between steps: nobody waits.
        if (!_driven)
            _settledChanged.notify_all();
        // The moves just applied may have ended the match (the authority's "gamecomplete" after a
        // rejoin is often the last message there is): no activity will wake an idle loop again.
        if (board->IsCompleted()) {
            if (!_driven)
                Dispose();
            return StepOutcome::Ended;
        }
        _bot.BotUpdate();
        return IdleBoard(board) && !_bot.HasQueuedMoves() ? StepOutcome::Idle : StepOutcome::Busy;
    } catch (const BoardInconsistencyException&) {
        // Out of step with a match that is already over: there is nothing to catch up with.
        if (EndOfMatch())
            return StepOutcome::Ended;
        // Out of step with the authority: forget the board and ask for the whole battle again;
        // the bot waits for the new start.
        _bot.BotStartGame(nullptr, CardSide::Player1);
        DropData();
        return StepOutcome::Reconnect;
    } catch (const std::exception& e) {
        Log::Fatal(BoardName() + ": the bot's step failed, the bot stops: " + e.what());
    } catch (...) {
        Log::Fatal(BoardName() + ": the bot's step failed, the bot stops");
    }
    _failed = true;
    _bot.BotStartGame(nullptr, CardSide::Player1);
    return StepOutcome::Failed;
}

bool BotNetworkPlayer::Step()
{
    StepOutcome outcome = StepOutcome::Ended;
    {
        MutexLock step(_stepMutex);
        if (_failed)
            return false;
        outcome = StepLocked();
    }
    if (outcome == StepOutcome::Reconnect) {
        // Outside the step lock: the reconnect queues a join; the new start comes with a pass
        // of the authority.
        _battleServer.Reconnect();
        return true;
    }
    return outcome == StepOutcome::Busy;
}

void BotNetworkPlayer::ThreadBody()
{
    bool reconnect = false;
    while (true) {
        if (reconnect) {
            // Outside the step lock: a reconnect may start the game again on this thread.
            reconnect = false;
            _battleServer.Reconnect();
        }
        std::uint64_t seen = 0;
        {
            MutexLock lock(_activityMutex);
            if (_stopping)
                break;
            seen = _activity;
        }
        StepOutcome outcome = StepOutcome::Idle;
        {
            MutexLock step(_stepMutex);
            outcome = StepLocked();
            // Ended or failed under the step lock, so a start that comes now starts a new loop.
            if (outcome == StepOutcome::Ended || outcome == StepOutcome::Failed)
                _loopRunning = false;
        }
        _settledChanged.notify_all();
        if (outcome == StepOutcome::Ended)
            break;
        if (outcome == StepOutcome::Failed)
            return;
        if (outcome == StepOutcome::Reconnect) {
            reconnect = true;
            continue;
        }
        const bool idle = outcome == StepOutcome::Idle;
        if (_sleeper.NoWaits()) {
            if (idle) {
                UniqueMutexLock lock(_activityMutex);
                while (!_stopping && _activity == seen)
                    _activityChanged.wait(lock.Native());
            }
        } else if (!_sleeper.Sleep(1000)) {
            break;
        }
    }
    {
        MutexLock step(_stepMutex);
        if (_loopRunning) {  // left by Stop or the sleeper, not by the end of the board
            Board* board = GetClientBoard();
            if (board && board->IsCompleted())
                Dispose();
            _loopRunning = false;
        }
    }
    _settledChanged.notify_all();
}

} // namespace qel
