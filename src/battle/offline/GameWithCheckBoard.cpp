/*
 * Keeps an authoritative board for a battle: a card play, mulligan or turn end is applied to it
 * through RestoreLog, then logged, forwarded to the mirror and finally answered to the caller.
 * StartGame builds that board and starts the mirror from the same decks, seed and log, which are
 * kept so that Reconnect can start the mirror again. Timer firings take a side path: the sink
 * queues them under a mutex and Update applies them. Init has to come before StartGame for the
 * mirror to get its start; with no mirror the board still runs alone.
 */
#include "battle/offline/GameWithCheckBoard.h"

#include "foundation/core/GameErrors.h"
#include "foundation/core/Log.h"
#include "foundation/async/IServerCallResult.h"
#include "rules/actions/ActionsQueue.h"
#include "rules/board/Board.h"
#include "rules/board/BoardHelper.h"
#include "rules/board/DebugCmpBoards.h"
#include "rules/board/Hero.h"
#include "rules/board/ITurnTimerSink.h"
#include "rules/protocol/GameDataSerialization.h"
#include "rules/board/Turn.h"
#include "rules/cards/Card.h"
#include "rules/cards/DeckCardList.h"
#include "rules/protocol/GameClientBase.h"

#include <any>
#include <algorithm>
#include <cmath>
#include <utility>

namespace qel {

namespace {

// Each call makes a separate list object from the same card descriptions, so the check board, the
// mirror and the kept start decks do not share a list. A null deck becomes an empty list, not
// null.
std::shared_ptr<DeckCardList> CopyDeck(const std::shared_ptr<DeckCardList>& deck)
{
    return std::make_shared<DeckCardList>(deck ? deck->CardDescriptions() : std::vector<const CardDescription*>());
}

int WholeSeconds(float seconds)
{
    // Written as a negation so that NaN, for which each comparison is false, also gives 0 and
    // never reaches the cast.
    if (!(seconds > 0))
        return 0;
    // Rounds up, so 0.2 seconds left is told as 1 and not as 0. The cap comes before the cast
    // because converting a float beyond int's range is undefined.
    return static_cast<int>(std::min(std::ceil(seconds), 1'000'000.0f));
}

}  // namespace

// The check board's timers report here: a firing is only noted; Update carries it out.
class GameWithCheckBoard::TimerSink final : public ITurnTimerSink {
public:
    explicit TimerSink(GameWithCheckBoard& owner) : _owner(&owner) {}
    void MulliganTimeElapsed() override { Post(std::nullopt); }
    void TurnTimeElapsed(int turnNumber) override { Post(turnNumber); }
    void Detach()
    {
        MutexLock lock(_mutex);
        _owner = nullptr;
    }

private:
    // Holds _mutex for the whole push, and Detach takes the same one, so once Detach has returned
    // no firing touches the owner. The lock order is _mutex, then the owner's _timerMutex; code
    // holding _timerMutex must not call into the sink.
    void Post(std::optional<int> turnNumber)
    {
        MutexLock lock(_mutex);
        if (_owner == nullptr)
            return;
        MutexLock timers(_owner->_timerMutex);
        _owner->_timerFirings.push_back(turnNumber);
    }

    Mutex _mutex;
    GameWithCheckBoard* _owner QEL_GUARDED_BY(_mutex);  // null once detached
};

GameWithCheckBoard::GameWithCheckBoard(GameEnvironment env)
    : _createTime(std::chrono::system_clock::now()), _env(std::move(env)), _timerSink(std::make_shared<TimerSink>(*this))
{
    _player1Data.SetId("Player1");
    _player2Data.SetId("Player2");
}

GameWithCheckBoard::~GameWithCheckBoard()
{
    // Has to come first: a timer thread could otherwise push into members that are being
    // destroyed. The sink itself is shared and may outlive this object in the board's environment.
    _timerSink->Detach();
    if (_checkBoard)
        _checkBoard->Dispose();
}

void GameWithCheckBoard::Init(GameClientBase& me)
{
    // Destroys a mirror owned from an earlier Init, so the argument must not be that same object.
    _ownedMe.reset();
    _me = &me;
}

void GameWithCheckBoard::Init(std::unique_ptr<GameClientBase> me)
{
    _ownedMe = std::move(me);
    _me = _ownedMe.get();
}

// Success is an empty std::any, failure one that holds the GameError; receivers tell them apart by
// that type alone. A null result means that no one waits for an answer.
void GameWithCheckBoard::Answer(const std::shared_ptr<IServerCallResult>& result, const GameError& error)
{
    if (!result)
        return;
    if (error)
        result->OnServerCall(std::any(error));
    else
        result->OnServerCall(std::any());
}

// True means the move is refused and already answered, so the caller returns without answering
// again. False guarantees a live, incomplete check board, which the move methods then dereference
// unchecked.
bool GameWithCheckBoard::RefusedSilently(const std::shared_ptr<IServerCallResult>& result)
{
    if (_checkBoard && !_checkBoard->IsCompleted() && !_disposed)
        return false;
    Answer(result, GameError::DEFAULT_ERROR);
    return true;
}

void GameWithCheckBoard::PlayCard(const Card& card, const GameEntity* target, std::shared_ptr<IServerCallResult> result)
{
    if (RefusedSilently(result))
        return;
    // Only network ids go further, so the card and the target may be objects of a board other than
    // the check board. No target becomes an empty id.
    const std::string cardId = card.NetworkId();
    const std::string targetId = target ? target->NetworkId() : std::string();
    const GameError error = RestoreLog::ApplyPlayCard(*_checkBoard, cardId, targetId);
    if (!error) {
        _log.LogPlayCard(cardId, targetId);
        if (_me)
            _me->PlayCard(cardId, targetId);
    } else if (Board::IsLogged(Log::Severity::Debug)) {
        _checkBoard->LogMessage("refused card " + cardId + " " + targetId + ": " + error.Code(), Log::Severity::Debug);
    }
    // Answered last, when the log and the mirror already have the move, and before this call
    // returns: CardsNetworkGameNoWait reads the outcome right after it.
    Answer(result, error);
}

void GameWithCheckBoard::EndTurn(int turnNumber, std::shared_ptr<IServerCallResult> result)
{
    if (RefusedSilently(result))
        return;
    // No hero's turn is in progress (the mulligan): the request is for the wrong turn.
    Hero* current = _checkBoard->GetTurn().CurrentHero();
    // The request names no player, so the hero to move on the check board is taken; turnNumber
    // goes along for the apply rule to judge.
    const GameError error = current ? RestoreLog::ApplyEndTurn(*_checkBoard, current->NetworkId(), turnNumber)
                                    : GameError(WrongTurnError::INSTANCE());
    if (!error)
        AcceptEndTurn(turnNumber);
    Answer(result, error);
}

// Call it only after the check board has carried out the turn end: the turn time read here must be
// that of the turn that follows, not of turnNumber.
void GameWithCheckBoard::AcceptEndTurn(int turnNumber)
{
    _log.LogEndTurn();
    // The mirror ends turn turnNumber unless its own timer did already; the next turn's length
    // is the check board's, as the battle server's echo carries it.
    if (_me) {
        GameDataSerialization::TurnEndData echo(turnNumber);
        echo.nextTurnTime = GameDataSerialization::RunningTurnTime(*_checkBoard);
        GameDataSerialization::DeliverTurnEnd(*_me, echo);
    }
}

void GameWithCheckBoard::Mulligan(const Hero& hero, const Card* card, std::shared_ptr<IServerCallResult> result)
{
    if (RefusedSilently(result))
        return;
    const std::string heroId = hero.NetworkId();
    const std::string cardId = card ? card->NetworkId() : std::string();
    const GameError error = RestoreLog::ApplyMulligan(*_checkBoard, heroId, cardId);
    if (!error) {
        _log.LogMulligan(heroId, cardId);
        if (_me)
            _me->Mulligan(heroId, cardId);
        // The choice just made may have closed the phase; the mirror then gets the choice first
        // and the end second.
        ForwardMulliganEndIfOver();
    }
    Answer(result, error);
}

// Both a mulligan and a timer firing lead here, so the flag limits the end to one message per
// StartGame. The end is told as a mulligan with empty ids.
void GameWithCheckBoard::ForwardMulliganEndIfOver()
{
    if (_mulliganEndSent || !_checkBoard || _checkBoard->GetTurn().Status() == Turn::TurnStatus::Mulligan)
        return;
    _mulliganEndSent = true;
    if (_me)
        _me->Mulligan(std::string(), std::string());
}

void GameWithCheckBoard::Surrender(std::shared_ptr<IServerCallResult> result)
{
    if (RefusedSilently(result))
        return;
    // Completes the board directly, not through RestoreLog, and leaves no log entry. From here on
    // RefusedSilently turns down further moves.
    _checkBoard->SetGameComplete(_checkBoard->Player2Hero(), GameCompleteReason::Surrender);
    ForwardSurrender();
    Answer(result, GameError());
}

void GameWithCheckBoard::ForwardSurrender()
{
    if (!_me)
        return;
    Board* mirrorBoard = _me->GetClientBoard();
    // The id comes from the mirror's own player data, not from the check board's "Player2". A
    // mirror without a board gets an empty winner id.
    const Hero* winner = mirrorBoard ? mirrorBoard->Player2Hero() : nullptr;
    _me->GameEnd(winner ? winner->GetPlayerData().Id() : std::string(), "Surrender");
}

void GameWithCheckBoard::SendUserMessage(const std::string&, std::shared_ptr<IServerCallResult> result)
{
    Answer(result, GameError());
}

void GameWithCheckBoard::StartGame(std::shared_ptr<DeckCardList> player1Deck, std::shared_ptr<DeckCardList> player2Deck,
                                   int myIndex, int firstPlayerIndex, int seed, GameEnvironment env, int turnNum,
                                   int timeLeft, const RestoreLog* restoreLog)
{
    if (_checkBoard)
        _checkBoard->Dispose();
    _checkBoard.reset();
    {
        // A firing left over from the previous board would otherwise be applied to the new one by
        // the next Update.
        MutexLock timers(_timerMutex);
        _timerFirings.clear();
    }
    _startDeck1 = std::move(player1Deck);
    _startDeck2 = std::move(player2Deck);
    _myIndex = myIndex;
    _firstPlayerIndex = firstPlayerIndex;
    _seed = seed;
    _mulliganEndSent = false;
    _disposed = false;
    // The board gets copies, so the kept start decks stay as they came and can start the mirror
    // again later.
    _player1Data.SetDeck(CopyDeck(_startDeck1));
    _player2Data.SetDeck(CopyDeck(_startDeck2));
    // Replaces whatever sink the caller's environment carried, so that the new board's timers
    // report to this object.
    env.timerSink = _timerSink;
    _checkBoard = BoardHelper::InitializeBoard("CheckBoard", std::move(env), _player1Data, _player2Data, seed, myIndex,
                                               firstPlayerIndex == myIndex);
    _log = RestoreLog();
    // The board replays the moves from index 0, then the log is adopted so that new moves follow
    // the old ones. This must precede SendMirrorStart, which passes _log on. restoreLog must not
    // point to _log, which has just been emptied.
    if (restoreLog != nullptr) {
        restoreLog->Reapply(*_checkBoard, 0, turnNum, timeLeft);
        _log = *restoreLog;
    }
    SendMirrorStart(turnNum, timeLeft);
}

void GameWithCheckBoard::SendMirrorStart(int turnNum, int timeLeft)
{
    if (!_me)
        return;
    ++_mirrorStarts;
    // Sent ahead of GameStart, and only for a numbered turn: during the mulligan turnNum is 0 and
    // no turn time goes out.
    if (const int turnTime = GameDataSerialization::RunningTurnTime(*_checkBoard); turnTime > 0 && turnNum > 0)
        _me->TurnTime(turnNum, turnTime);
    _me->GameStart(_myIndex, _firstPlayerIndex, CopyDeck(_startDeck1), CopyDeck(_startDeck2), _seed, turnNum, timeLeft,
                   &_log);
    if (Board* board = _me->GetClientBoard())
        OnMirrorStarted(*board);
}

void GameWithCheckBoard::OnMirrorStarted(Board& board)
{
    if (_onMirrorStarted)
        _onMirrorStarted(board);
}

void GameWithCheckBoard::Reconnect()
{
    if (!_checkBoard || _disposed) {
        Log::Warning("GameWithCheckBoard.Reconnect before the game started");
        return;
    }
    const Turn& turn = _checkBoard->GetTurn();
    int turnNum = 0;
    int timeLeft = 0;
    // Turn 0 tells the mirror that timeLeft belongs to the mulligan. Past it both values are the
    // turn's: turn 5 with 12.3 seconds left gives 5 and 13.
    if (turn.Status() == Turn::TurnStatus::Mulligan) {
        timeLeft = WholeSeconds(turn.GetMulliganRemainingTime());
    } else {
        turnNum = std::max(turn.TurnNumber(), 0);
        timeLeft = WholeSeconds(turn.GetRemainingTime());
    }
    Log::Info("GameWithCheckBoard.Reconnect: the mirror restarts from " + std::to_string(_log.LogLength()) +
              " moves, turn " + std::to_string(turnNum));
    // Only the mirror starts over; the check board and the log stay as they are.
    SendMirrorStart(turnNum, timeLeft);
    // A surrender is not in the log: the rebuilt mirror hears the end again.
    if (_checkBoard && _checkBoard->IsCompleted() && _checkBoard->CompleteReason() == GameCompleteReason::Surrender)
        ForwardSurrender();
}

void GameWithCheckBoard::Update()
{
    if (_disposed)
        return;
    ApplyTimerFirings();
}

void GameWithCheckBoard::ApplyTimerFirings()
{
    std::vector<std::optional<int>> firings;
    {
        // The swap keeps the lock short: moves are applied and forwarded without it, and a firing
        // that arrives meanwhile waits for the next Update.
        MutexLock timers(_timerMutex);
        firings.swap(_timerFirings);
    }
    for (const auto& firing : firings) {
        // Tested again for each firing, because the one before may have completed the game; the
        // rest are then dropped.
        if (!_checkBoard || _checkBoard->IsCompleted())
            return;
        if (!firing) {
            if (RestoreLog::ApplyTimerMulliganEnd(*_checkBoard))
                ForwardMulliganEndIfOver();
            continue;
        }
        Hero* current = _checkBoard->GetTurn().CurrentHero();
        // Passes the turn number noted when the timer fired, not the current one. If the player
        // ended turn 4 first, a late firing still says 4 while the board is in turn 5, and the
        // apply rule can tell. A refusal needs no answer, as no one asked.
        if (!RestoreLog::ApplyEndTurn(*_checkBoard, current ? current->NetworkId() : std::string(), *firing))
            AcceptEndTurn(*firing);
    }
}

void GameWithCheckBoard::Dispose()
{
    // A repeated call changes nothing more: the sink is already detached and the board pointer
    // null.
    _disposed = true;
    _timerSink->Detach();
    if (_checkBoard)
        _checkBoard->Dispose();
    _checkBoard.reset();
}

std::optional<int> GameWithCheckBoard::DoDebugChecks(bool viewIdle, std::vector<std::string>* differences)
{
    if (!_me || !_checkBoard || !viewIdle)
        return std::nullopt;
    Board* mirror = _me->GetClientBoard();
    // The check board applies a move before the mirror has shown it, so comparing while work is
    // queued would count differences that are only delay. No value means not compared; 0 means
    // compared and equal.
    if (!mirror || mirror->IsCompleted() || _me->HasPendingActions() || !mirror->BattleQueue.IsEmpty() ||
        !_checkBoard->BattleQueue.IsEmpty())
        return std::nullopt;
    return DebugCmpBoards::CmpBoards(*mirror, *_checkBoard, differences);
}

}  // namespace qel
