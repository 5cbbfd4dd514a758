#include "server/bots/BotNetworkPlayer.h"

#include "foundation/core/Log.h"
#include "rules/actions/ActionsQueue.h"
#include "rules/board/Board.h"
#include "foundation/core/GameException.h"
#include "rules/protocol/IBattleServerInterface.h"
#include "server/match/IBotInterface.h"
#include "server/bots/PacedSleeper.h"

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
    if (!_loopRunning)
        return true;
    Board* board = GetClientBoard();
    return !HasPendingActions() && (!board || board->BattleQueue.IsEmpty());
}

void BotNetworkPlayer::WithSettledBoard(const std::function<void(Board*)>& check)
{
    UniqueMutexLock step(_stepMutex);
    while (!Settled())
        _settledChanged.wait(step.Native());
    check(GetClientBoard());
}

bool BotNetworkPlayer::IdleForNow()
{
    Board* board = GetClientBoard();
    if (HasPendingActions() || (board && !board->BattleQueue.IsEmpty()))
        return false;
    return !_bot.HasQueuedMoves();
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
        bool idle = false;
        bool failed = false;
        {
            MutexLock step(_stepMutex);
            Board* board = GetClientBoard();
            if (!board || board->IsCompleted()) {
                // Ended under the step lock, so a start that comes now starts a new loop.
                if (board)
                    Dispose();
                _loopRunning = false;
                break;
            }
            try {
                ProcessAllPendingActionsImmediately();
                _settledChanged.notify_all();
                _bot.BotUpdate();
                idle = IdleForNow();
            } catch (const BoardInconsistencyException&) {
                // Out of step with the authority: forget the board and ask for the whole battle
                // again; the loop waits for the new start.
                _bot.BotStartGame(nullptr, CardSide::Player1);
                DropData();
                reconnect = true;
            } catch (const std::exception& e) {
                Log::Fatal(BoardName() + ": the bot's step failed, the bot stops: " + e.what());
                failed = true;
            } catch (...) {
                Log::Fatal(BoardName() + ": the bot's step failed, the bot stops");
                failed = true;
            }
            if (failed) {
                _failed = true;
                _bot.BotStartGame(nullptr, CardSide::Player1);
                _loopRunning = false;
            }
        }
        _settledChanged.notify_all();
        if (failed)
            return;
        if (reconnect)
            continue;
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
