/*
 * Runs one match between two seats as a queue of actions, handled one at a time on a worker
 * thread. Entry operations and timers only append under _mutex; ProcessQueue or ProcessPending
 * takes one entry out and releases the lock, Process finds the sender's seat, and Apply carries
 * the action out. Results leave through the listener, to one seat by Answer or to both by Echo. A
 * match usually goes through two joins, two accepted decks, BuildBoard, StartMatch, GameStart, the
 * mulligan, the turns and Complete. Seats and moves are handled without the lock, so only one
 * thread may drive the queue.
 */
#include "server/match/ServerGame.h"

#include "foundation/time/ClockService.h"
#include "foundation/core/EngineLog.h"
#include "foundation/core/GameErrors.h"
#include "foundation/core/QelUtilities.h"
#include "rules/abilities/AbilityExecutorProvider.h"
#include "rules/cards/AvailableCards.h"
#include "rules/board/Board.h"
#include "rules/cards/Card.h"
#include "rules/cards/CardDescription.h"
#include "rules/board/GameEnvironment.h"
#include "rules/board/Hero.h"
#include "rules/board/NetworkIdProvider.h"
#include "rules/cards/DeckCardList.h"
#include "rules/cards/HandCardList.h"
#include "rules/board/ManaPool.h"
#include "rules/protocol/SerializationUtils.h"
#include "foundation/json/JsonRecord.h"
#include "rules/board/Turn.h"
#include "rules/board/ITurnTimerSink.h"
#include "foundation/time/Ticks.h"

#include <chrono>
#include <cmath>
#include <stdexcept>

namespace qel {

using namespace GameDataSerialization;

namespace {

// Converted to Ticks because CheckTimedOut compares it with differences of clock times.
constexpr Ticks DISCONNECT_TIMEOUT_TICKS = std::chrono::seconds(ServerGame::DISCONNECT_TIMEOUT);
constexpr std::int64_t DISCONNECT_CHECK_DELAY_S = 121;

const char* ReasonName(GameCompleteReason reason)
{
    switch (reason) {
    case GameCompleteReason::Default: return "Default";
    case GameCompleteReason::Surrender: return "Surrender";
    case GameCompleteReason::Disconnect: return "Disconnect";
    case GameCompleteReason::Error: return "Error";
    }
    // Reached only by a value outside the cases above. The text ends up in the `reason` field of
    // the completion record, so its spelling is visible outside this class.
    return "Default";
}

} // namespace

// The way in for the board's turn timers and the disconnect check, which fire on the clock's
// thread and may outlive the match by a moment (a firing while the match is disposed): they
// hold the sink weakly and reach the match only through it, and only to queue.
class ServerGame::TimerSink final : public ITurnTimerSink {
public:
    explicit TimerSink(ServerGame& game) : _game(&game) {}

    void MulliganTimeElapsed() override
    {
        // Held until the action is queued, so Detach cannot return while this call still uses the
        // match. The two methods below follow the same rule.
        MutexLock lock(mutex);
        if (_game)
            _game->AddMessageToQueue(ActionEnum::MulliganTimeElapsed, {});
    }
    void TurnTimeElapsed(int turnNumber) override
    {
        MutexLock lock(mutex);
        // The turn number goes along because the board may have moved on before the worker reaches
        // the entry; HandleTurnEnd hands it to ApplyEndTurn.
        if (_game)
            _game->AddMessageToQueue(ActionEnum::TurnTimerEnd, TurnEndData(turnNumber));
    }
    void CheckDisconnect()
    {
        MutexLock lock(mutex);
        if (_game)
            _game->AddMessageToQueue(ActionEnum::CheckDisconnect, {});
    }
    // Returns once no firing is inside the match.
    void Detach()
    {
        MutexLock lock(mutex);
        // A firing that gets the mutex after this finds null and queues nothing, even if it still
        // holds the sink through its own shared_ptr.
        _game = nullptr;
    }

    Mutex mutex; // taken before the match's queue lock

private:
    ServerGame* _game QEL_GUARDED_BY(mutex); // null once detached
};

const NetRequestData& ServerGameMessage::Base() const
{
    // Every alternative of Record derives from NetRequestData, so one generic visitor serves them
    // all. The reference points into this message and is valid only as long as the message is.
    return std::visit([](const auto& record) -> const NetRequestData& { return record; }, record);
}

const char* ServerGame::ActionName(ActionEnum action)
{
    switch (action) {
    case ActionEnum::PlayerReady: return "PlayerReady";
    case ActionEnum::JoinPlayer: return "JoinPlayer";
    case ActionEnum::GameStart: return "GameStart";
    case ActionEnum::MulliganTimeElapsed: return "MulliganTimeElapsed";
    case ActionEnum::TurnEnd: return "TurnEnd";
    case ActionEnum::TurnTimerEnd: return "TurnTimerEnd";
    case ActionEnum::Card: return "Card";
    case ActionEnum::Mulligan: return "Mulligan";
    case ActionEnum::PlayStart: return "PlayStart";
    case ActionEnum::Complete: return "Complete";
    case ActionEnum::Surrender: return "Surrender";
    case ActionEnum::Disconnect: return "Disconnect";
    case ActionEnum::CheckDisconnect: return "CheckDisconnect";
    case ActionEnum::Ping: return "Ping";
    case ActionEnum::UserMessage: return "UserMessage";
    }
    // An action added to the enum without a case above shows up in the log under this name.
    return "Unknown";
}

// ---- seats -------------------------------------------------------------------------------

ServerGame::PlayerState::PlayerState(int index) : _index(index) {}

// Seat 0 plays the board's Player1 and seat 1 its Player2, matching the order in which BuildBoard
// passes the players. Null as long as there is no board.
Hero* ServerGame::PlayerState::GetHero(Board* board) const
{
    if (!board)
        return nullptr;
    return _index == 0 ? board->Player1Hero() : board->Player2Hero();
}

// The id is stored twice: SeatOf compares `Id`, while `Player` carries it into the board. A
// non-empty `Id` is also what marks the seat as taken.
void ServerGame::PlayerState::Join(const std::string& id)
{
    Id = id;
    Player.SetId(id);
    State = PlayerStateEnum::Join;
}

// Expects a deck that CheckDeck has accepted. Marking the seat Ready also changes how
// CheckTimedOut judges it: from then on only a recorded disconnect can time it out.
void ServerGame::PlayerState::Ready(const PlayerReadyData& data)
{
    Player.SetDeck(std::shared_ptr<DeckCardList>(data.GetDeck()));
    std::string ids;
    for (std::size_t i = 0; i < data.cards.size(); ++i) {
        if (i)
            ids += ",";
        ids += data.cards[i].cardId;
    }
    EngineLog::Log("ServerGame:Ready " + ids);
    State = PlayerStateEnum::Ready;
}

// A seat that is not Ready is measured from the creation of the match, so a player who never joins
// or never sends a deck times out too. A Ready seat is measured from its disconnect.
bool ServerGame::PlayerState::CheckTimedOut(const ServerGame& game) const
{
    std::int64_t reference = game._creationTime;
    if (State == PlayerStateEnum::Ready) {
        // Zero or less means that no disconnect is pending; a rejoin sets the value to -1.
        if (disconnectTime <= 0)
            return false;
        reference = disconnectTime;
    }
    // The limit scales with the pacing: at 0.5 it is half of DISCONNECT_TIMEOUT. The comparison
    // below is strict, so a seat exactly at the limit has not timed out yet.
    const auto timeout = SaturatedNarrow<std::int64_t>(static_cast<double>(DISCONNECT_TIMEOUT_TICKS.count()) * game._pacing);
    return SaturatedDifference(game._clockService.GetTime(), reference).count() > timeout;
}

// Both seats must have their decks, since both pointers are dereferenced. Each seat's record lists
// its own deck first and the other's second, while the first player and the board's seed are the
// same in both.
void ServerGame::PlayerState::BuildGameStartData(int firstPlayerIndex, const Board& board, const PlayerState& other)
{
    gameStartData = GameStartData(*Player.Deck(), *other.Player.Deck(), _index, firstPlayerIndex, board.Random.seed);
}

// ---- match -------------------------------------------------------------------------------

ServerGame::ServerGame(IServerGameListener& listener, ClockService& clockService, double pacing)
    : _listener(&listener), _workerListener(&listener), _seats{PlayerState(0), PlayerState(1)},
      _clockService(clockService), _pacing(pacing), _sink(std::make_shared<TimerSink>(*this))
{
    // Set before the check is registered, because CheckTimedOut measures seats that are not Ready
    // from this time.
    _creationTime = _clockService.GetTime();
    RegisterDisconnectCheck();
}

ServerGame::~ServerGame()
{
    Dispose();
}

// Schedules the action that looks for timed-out seats. With a pacing of zero or less nothing is
// scheduled, so such a match does not end by disconnect time-out.
void ServerGame::RegisterDisconnectCheck()
{
    if (_pacing <= 0) {
        _checkCallbackId = 0;
        return;
    }
    std::weak_ptr<TimerSink> weak = _sink;
    // Rounded up, so that even a tiny pacing gives a delay of at least 1. At a pacing of 0.5, 121
    // becomes 60.5 and then 61.
    const auto delay = static_cast<std::int64_t>(std::ceil(static_cast<double>(DISCONNECT_CHECK_DELAY_S) * _pacing));
    _checkCallbackId = _clockService.RegisterCallDelta(
        [weak](std::int64_t, const std::any&) {
            if (auto sink = weak.lock())
                sink->CheckDisconnect();
        },
        {}, delay);
}

// Takes _mutex, so code that already holds it must not call this; AddMessageToQueue and the ping
// branch of Apply write to _listener directly instead.
void ServerGame::LogMessage(const std::string& text, int level)
{
    MutexLock lock(_mutex);
    if (_listener && _listener->IsLogged(level))
        _listener->Log(_boardName + ": " + text, level);
}

// Reads the worker's copy of the listener without the lock, so it belongs inside a pass. Callers
// ask it before they build a long text.
bool ServerGame::IsLogged(int level)
{
    return _workerListener && _workerListener->IsLogged(level);
}

void ServerGame::SetState(MatchState state)
{
    MutexLock lock(_mutex);
    // Disposed is final. A pass still running during Dispose cannot bring the match back to
    // another state, because the test and the write happen under the same lock that Dispose takes.
    if (_state.load() != MatchState::Disposed)
        _state = state;
}

const ServerGame::PlayerState& ServerGame::GetPlayerState(int index) const
{
    // Any index other than 1 gives seat 0, so a value such as 2 or -1 does not read outside the
    // array.
    return _seats[static_cast<std::size_t>(index == 1 ? 1 : 0)];
}

int ServerGame::SeatOf(const std::string& playerId) const
{
    // A free seat has an empty `Id`, so without this test an empty player id would match the first
    // free seat.
    if (playerId.empty())
        return -1;
    for (const auto& seat : _seats)
        if (seat.Id == playerId)
            return seat._index;
    return -1;
}

NetRequestData* ServerGame::ActionData::Base()
{
    return std::visit(
        [](auto& record) -> NetRequestData* {
            // Entries such as GameStart and Complete carry no record. Process takes the null as
            // "no player id" and lets them through to Apply.
            if constexpr (std::is_same_v<std::decay_t<decltype(record)>, std::monostate>)
                return nullptr;
            else
                return &record;
        },
        data);
}

// The common way in for the entry operations, StartMatch and the timers, from whatever thread they
// run on. Nothing is judged here, and an action for a disposed match is dropped without a word to
// the caller.
void ServerGame::AddMessageToQueue(ActionEnum action, Record data)
{
    {
        MutexLock lock(_mutex);
        if (_state.load() == MatchState::Disposed)
            return;
        if (_listener && _listener->IsLogged(0)) {
            _listener->Log(_boardName + ": AddMessageToQueue before lock " + ActionName(action), 0);
            _listener->Log(_boardName + ": AddMessageToQueue after lock " + ActionName(action), 0);
        }
        _queue.push_back(ActionData{action, std::move(data)});
        // Kept equal to the queue's size at every change of the queue; code that adds another
        // push, pop or clear has to update it as well.
        _queueLength = _queue.size();
        // Called with the lock still held, so Dispose cannot clear the listener between the test
        // and the call.
        if (_listener)
            _listener->OnActionQueued();
    }
    // Notified after the lock is released, so the woken worker does not run straight into a held
    // mutex.
    _queueChanged.notify_all();
}

// These operations copy the caller's record into the queue, so the caller need not keep it. They
// return before anything is judged; the outcome arrives later through the listener.
void ServerGame::JoinPlayer(const PlayerJoinData& data) { AddMessageToQueue(ActionEnum::JoinPlayer, Record(data)); }
void ServerGame::PlayerReady(const PlayerReadyData& data) { AddMessageToQueue(ActionEnum::PlayerReady, Record(data)); }
void ServerGame::TurnEnd(const TurnEndData& data) { AddMessageToQueue(ActionEnum::TurnEnd, Record(data)); }
void ServerGame::PlayCard(const CardPlayData& data) { AddMessageToQueue(ActionEnum::Card, Record(data)); }
void ServerGame::Mulligan(const MulliganData& data) { AddMessageToQueue(ActionEnum::Mulligan, Record(data)); }
void ServerGame::Surrender(const SurrenderData& data) { AddMessageToQueue(ActionEnum::Surrender, Record(data)); }
void ServerGame::UserMessage(const UserMessageData& data) { AddMessageToQueue(ActionEnum::UserMessage, Record(data)); }
void ServerGame::Disconnect(const NetRequestData& data) { AddMessageToQueue(ActionEnum::Disconnect, Record(data)); }

void ServerGame::Ping(const PingData& data)
{
    // The arrival time is taken on the caller's thread, before the record waits in the queue, so
    // that Apply can work out how long it waited.
    PingData record = data;
    record.receiveTime = _clockService.GetTime();
    AddMessageToQueue(ActionEnum::Ping, std::move(record));
}

// Draws who begins, fills both seats' start data and then queues GameStart. It must come after
// BuildBoard and run on the worker, for example from OnPlayersReady, because it changes the seats
// without the lock. The start data comes before the queueing since the GameStart pass sends it to
// the players.
void ServerGame::StartMatch()
{
    Board* board = _serverBoard.get();
    if (!board) {
        LogMessage("StartMatch without a board", 2);
        return;
    }
    const int number = QelUtilities::Random().Next(0, 2147483647);
    // The draw starts at 0, so the remainder is 0 or 1: a draw of 7 lets seat 1 begin, a draw of 8
    // seat 0.
    const int firstIndex = number % 2;
    SetFirstPlayer(_seats[static_cast<std::size_t>(firstIndex)].Id);
    const int firstPlayerIndex = firstIndex == 0 ? 0 : 1;
    _seats[0].BuildGameStartData(firstPlayerIndex, *board, _seats[1]);
    _seats[1].BuildGameStartData(firstPlayerIndex, *board, _seats[0]);
    AddMessageToQueue(ActionEnum::GameStart, {});
}

// Lets a waiting worker return without an action. The flag stays set until a pass clears it, so a
// wake that comes while no worker is waiting still takes effect.
void ServerGame::WakeWorker()
{
    {
        MutexLock lock(_mutex);
        _wake = true;
    }
    _queueChanged.notify_all();
}

// Blocks until there is an action, a wake or the disposal. It handles at most one action, so the
// owner calls it repeatedly.
void ServerGame::ProcessQueue()
{
    // PlayStart is just a starting value; the entry is overwritten before it is used.
    ActionData entry{ActionEnum::PlayStart, {}};
    {
        UniqueMutexLock lock(_mutex);
        // The conditions are tested again after each wait, because a condition variable may also
        // wake without a notification.
        while (_queue.empty() && !_wake && _state.load() != MatchState::Disposed)
            _queueChanged.wait(lock.Native());
        _wake = false;
        if (_queue.empty() || _state.load() == MatchState::Disposed)
            return;
        entry = std::move(_queue.front());
        _queue.pop_front();
        _queueLength = _queue.size();
    }
    // Runs without the lock: the handlers call the listener, log and queue further actions, and
    // all of these may need _mutex.
    Process(entry);
}

// Like ProcessQueue but with a bounded wait; with zero or less it only looks at the queue. True
// means that one action was handled, so a caller can drain the queue by calling until it gets
// false.
bool ServerGame::ProcessPending(std::chrono::milliseconds wait)
{
    ActionData entry{ActionEnum::PlayStart, {}};
    {
        UniqueMutexLock lock(_mutex);
        if (wait.count() > 0) {
            // One fixed deadline for the whole wait, so that wake-ups without work do not start
            // the time over.
            const auto deadline = std::chrono::steady_clock::now() + wait;
            while (_queue.empty() && !_wake && _state.load() != MatchState::Disposed)
                if (_queueChanged.wait_until(lock.Native(), deadline) == std::cv_status::timeout)
                    break;
        }
        _wake = false;
        if (_queue.empty() || _state.load() == MatchState::Disposed)
            return false;
        entry = std::move(_queue.front());
        _queue.pop_front();
        _queueLength = _queue.size();
    }
    Process(entry);
    return true;
}

void ServerGame::Process(ActionData& entry)
{
    NetRequestData* base = entry.Base();
    if (IsLogged(0))
        LogMessage(std::string("ProcessQueue ") + ActionName(entry.action) + " " +
                       std::visit(
                           [](const auto& record) -> std::string {
                               if constexpr (std::is_same_v<std::decay_t<decltype(record)>, std::monostate>)
                                   return "null";
                               else
                                   return JsonRecord::Serialize(record);
                           },
                           entry.data),
                   0);

    const std::string playerId = base ? base->playerId : std::string();
    const int seat = SeatOf(playerId);
    // Once the match is ready, an id without a seat goes no further than this block. Before that
    // it passes on to Apply, where a join can still take a free seat. Entries without a player id,
    // such as timers, pass in either case.
    if (IsReady() && !playerId.empty() && seat < 0) {
        if (entry.action == ActionEnum::JoinPlayer) {
            // Both seats are taken by others: the joiner gets no seat and is let go at once.
            LogMessage("ProcessQueue:JoinPlayer finds no free seat; refused", 2);
            if (auto* listener = Listener())
                listener->OnJoinRefused(playerId);
            return;
        }
        LogMessage(std::string("ProcessQueue player not found from id ") + ActionName(entry.action), 2);
        return;
    }
    Apply(entry, seat);
}

// Carries out one action. `seatIndex` is -1 when the entry names no seated player, and `seat` is
// then null, so each branch tests the seat before it uses it.
void ServerGame::Apply(ActionData& entry, int seatIndex)
{
    using Kind = ServerGameMessage::Kind;
    Board* board = _serverBoard.get();
    PlayerState* seat = seatIndex >= 0 ? &_seats[static_cast<std::size_t>(seatIndex)] : nullptr;
    // Moves name their sender's seat; a record that names none is dropped here, before any rule.
    auto needsSeat = [&](const NetRequestData& record) {
        if (seat)
            return true;
        LogMessage(std::string("ProcessQueue:") + ActionName(entry.action) + " from no seat \"" + record.playerId + "\"", 2);
        return false;
    };
    // Moves need the board; one that comes before it is refused to its sender.
    auto refusedBeforeBoard = [&](ServerGameMessage::Kind kind, auto& record) {
        if (board)
            return false;
        Refuse(seatIndex, kind, record, std::string(WrongTurnError::ID),
               std::string("ProcessQueue:") + ActionName(entry.action) + " refused before the board exists from " +
                   record.playerId);
        return true;
    };
    switch (entry.action) {
    case ActionEnum::PlayerReady: {
        auto& record = std::get<PlayerReadyData>(entry.data);
        // A second deck from a seat that is already Ready is ignored without an answer; an
        // accepted deck is therefore final.
        if (!needsSeat(record) || seat->State == PlayerStateEnum::Ready)
            return;
        std::string reason;
        if (const std::string error = CheckDeck(record, reason); !error.empty()) {
            Refuse(seatIndex, Kind::Ready, record, error,
                   "ProcessQueue:PlayerReady refused deck of " + record.playerId + ": " + reason);
            return;
        }
        seat->Ready(record);
        // The board needs both decks, so the second accepted one builds it. The state changes
        // before the callback, so the listener already sees PlayersReady when it calls StartMatch.
        if (_seats[0].State == PlayerStateEnum::Ready && _seats[1].State == PlayerStateEnum::Ready) {
            BuildBoard();
            SetState(MatchState::PlayersReady);
            if (auto* listener = Listener())
                listener->OnPlayersReady();
        }
        return;
    }
    case ActionEnum::JoinPlayer: {
        auto& record = std::get<PlayerJoinData>(entry.data);
        if (record.playerId.empty()) {
            LogMessage("ProcessQueue:JoinPlayer without a player id", 2);
            return;
        }
        if (seat) {
            // The player already has a seat and is back. Clearing the time stops CheckTimedOut
            // from counting an earlier disconnect against a Ready seat.
            seat->disconnectTime = -1;
            if (Started())
                SendGameState(seatIndex);
            if (auto* listener = Listener())
                listener->OnMatchContinue(seatIndex);
            return;
        }
        bool seated = false;
        for (auto& state : _seats) {
            // The first free seat is taken, so the first player to join gets seat 0.
            if (state.Id.empty()) {
                state.Join(record.playerId);
                seated = true;
                break;
            }
        }
        if (!seated) {
            LogMessage("ProcessQueue:JoinPlayer finds no free seat; refused", 2);
            if (auto* listener = Listener())
                listener->OnJoinRefused(record.playerId);
            return;
        }
        // A seat that sent its deck before the other joined still counts as joined; waiting for
        // both in Join would never tell the late player the match is ready, and the early one
        // would win by the late one's time-out.
        if (State() == MatchState::Created && _seats[0].State != PlayerStateEnum::None &&
            _seats[1].State != PlayerStateEnum::None) {
            SetState(MatchState::Joined);
            if (auto* listener = Listener())
                listener->OnMatchReady();
        }
        return;
    }
    case ActionEnum::GameStart: {
        // A repeated GameStart must not initialise the turn again in the middle of a match.
        if (Started()) {
            LogMessage("Already started", 0);
            return;
        }
        Hero* first = board ? board->GetHero(_firstPlayerId) : nullptr;
        if (!first) {
            LogMessage("GameStart without a board or a first player", 2);
            return;
        }
        SetState(MatchState::Started);
        // Comes before the states are sent, because GetGameState reads the turn's status and
        // remaining time.
        board->GetTurn().Init(*first);
        SendGameState(0);
        SendGameState(1);
        if (auto* listener = Listener())
            listener->OnMatchStarted();
        return;
    }
    case ActionEnum::MulliganTimeElapsed:
        // The timer can fire before there is a board or after the players have finished by
        // themselves; the end is announced only when ApplyTimerMulliganEnd returns true.
        if (board && RestoreLog::ApplyTimerMulliganEnd(*board))
            SendMulliganEnd();
        return;
    case ActionEnum::TurnEnd: {
        auto& record = std::get<TurnEndData>(entry.data);
        if (!needsSeat(record) || refusedBeforeBoard(Kind::TurnEnd, record))
            return;
        HandleTurnEnd(seat->GetHero(board), seatIndex, record);
        return;
    }
    case ActionEnum::TurnTimerEnd: {
        auto& record = std::get<TurnEndData>(entry.data);
        // The timer ends the turn of whichever hero is current. Sender -1 means that a refusal
        // goes to nobody and that both seats get the echo with id -1.
        if (board)
            HandleTurnEnd(board->GetTurn().CurrentHero(), -1, record);
        return;
    }
    case ActionEnum::Card: {
        auto& record = std::get<CardPlayData>(entry.data);
        if (!needsSeat(record) || refusedBeforeBoard(Kind::Card, record))
            return;
        HandleCardPlay(seatIndex, record);
        return;
    }
    case ActionEnum::Mulligan: {
        auto& record = std::get<MulliganData>(entry.data);
        if (!needsSeat(record) || refusedBeforeBoard(Kind::Mulligan, record))
            return;
        HandleMulligan(seatIndex, record);
        return;
    }
    case ActionEnum::Complete:
        // HandleGameComplete queues this action, so the owner hears of the end in a pass of its
        // own and not in the middle of the move that caused it. The state is set first because
        // BuildGameCompleteData gives nothing before it.
        SetState(MatchState::Completed);
        if (auto* listener = Listener())
            listener->OnMatchCompleted();
        return;
    case ActionEnum::Surrender: {
        auto& record = std::get<SurrenderData>(entry.data);
        if (!needsSeat(record) || refusedBeforeBoard(Kind::Surrender, record))
            return;
        // The player who surrenders loses, so the winner is the hero of the other seat. An
        // accepted surrender gets no answer of its own.
        Hero* winner = _seats[seatIndex == 0 ? 1 : 0].GetHero(board);
        LogMessage("ProcessQueue:Surrender " + record.playerId + " winner found: " + (winner ? "True" : "False"), 0);
        board->SetGameComplete(winner, GameCompleteReason::Surrender);
        return;
    }
    case ActionEnum::Disconnect:
        if (seat) {
            seat->disconnectTime = _clockService.GetTime();
            // The earlier check is cancelled and a new one registered, so the check comes a full
            // delay after the latest disconnect and the match keeps a single registration.
            _clockService.Cancel(_checkCallbackId);
            RegisterDisconnectCheck();
        }
        return;
    case ActionEnum::CheckDisconnect:
        HandleCheckDisconnect();
        return;
    case ActionEnum::Ping: {
        auto& record = std::get<PingData>(entry.data);
        // A ping received at tick 1000 and handled at tick 1500 has a queue time of 500.
        record.queueTime = _clockService.GetTime() - record.receiveTime;
        {
            MutexLock lock(_mutex);
            if (_listener && _listener->IsLogged(0))
                _listener->Log("Ping: queueTime = " +
                                   std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(Ticks(record.queueTime)).count()) +
                                   "ms",
                               0);
        }
        if (seat)
            Answer(seatIndex, Kind::Ping, record);
        return;
    }
    case ActionEnum::UserMessage: {
        auto& record = std::get<UserMessageData>(entry.data);
        if (!needsSeat(record))
            return;
        record.id = -1;
        Answer(seatIndex == 0 ? 1 : 0, Kind::UserMessage, record);
        return;
    }
    default:
        // PlayStart has no case above and would end here as well.
        LogMessage(std::string("ProcessQueue:Unknown event ") + ActionName(entry.action), 2);
        return;
    }
}

IServerGameListener* ServerGame::Listener()
{
    return _workerListener;
}

void ServerGame::Answer(int seat, ServerGameMessage::Kind kind, ServerGameMessage::Record record)
{
    // Timer moves rely on this: their sender is -1, so a refusal of such a move is sent to no one.
    if (seat < 0 || seat > 1)
        return;
    if (auto* listener = Listener())
        listener->SendToSeat(seat, ServerGameMessage{kind, std::move(record)});
}

// Used where a record is turned down before it reaches the board. The record is taken by value, so
// the error is set on a copy and the queued entry stays as it was. Followers hear of it before the
// sender does.
void ServerGame::Refuse(int seat, ServerGameMessage::Kind kind, ServerGameMessage::Record record,
                        const std::string& error, const std::string& why)
{
    std::visit([&](auto& r) { static_cast<NetRequestData&>(r).error = error; }, record);
    LogMessage(why, 2);
    ServerGameMessage message{kind, std::move(record)};
    NotifyMove(seat, message);
    if (seat >= 0 && seat <= 1)
        if (auto* listener = Listener())
            listener->SendToSeat(seat, message);
}

void ServerGame::NotifyMove(int sender, const ServerGameMessage& message)
{
    using Kind = ServerGameMessage::Kind;
    // Followers get only these three kinds; a refused deck or surrender is not passed on to them.
    if (message.kind != Kind::Card && message.kind != Kind::TurnEnd && message.kind != Kind::Mulligan)
        return;
    if (auto* listener = Listener())
        listener->OnMoveProcessed(sender, message);
}

void ServerGame::Echo(int sender, ServerGameMessage::Kind kind, ServerGameMessage::Record record)
{
    // One message serves the followers and both seats: the first seat's copy is made from it,
    // the second seat gets the message itself.
    ServerGameMessage message{kind, std::move(record)};
    const int requestId = message.Base().id;
    // Comes before the stamping, so followers still see the sender's player id and request id.
    NotifyMove(sender, message);
    auto* listener = Listener();
    if (!listener)
        return;
    // Gives each seat its own view of the record. If seat 1 sent request 7, seat 0 gets id -1 and
    // seat 1 gets 7; with sender -1 both get -1. The player id is removed from both copies.
    auto stamp = [&](ServerGameMessage& seatMessage, int seat) {
        std::visit(
            [&](auto& r) {
                auto& base = static_cast<NetRequestData&>(r);
                base.playerId.clear();
                base.id = seat == sender ? requestId : -1;
            },
            seatMessage.record);
    };
    {
        ServerGameMessage first = message;
        stamp(first, 0);
        listener->SendToSeat(0, first);
    }
    // Read again because Dispose clears this pointer, and the first send may have led to it.
    if (auto* second = Listener()) {
        stamp(message, 1);
        second->SendToSeat(1, message);
    }
}

void ServerGame::SendMulliganEnd()
{
    MulliganEndData record;
    record.id = -1;
    Echo(-1, ServerGameMessage::Kind::MulliganEnd, record);
}

// Sends a seat all it needs to build or rebuild its view of the match. The id is -1 because the
// state answers no numbered request, and nothing is sent when GetGameState yields none.
void ServerGame::SendGameState(int seat)
{
    if (auto state = GetGameState(_seats[static_cast<std::size_t>(seat)].Id)) {
        state->id = -1;
        Answer(seat, ServerGameMessage::Kind::Ready, std::move(*state));
    }
}

// Returns an error code, or an empty string when the deck is accepted. `reason` is filled only on
// refusal and serves the log, while the code goes to the player. The first unknown card ends the
// search.
std::string ServerGame::CheckDeck(const PlayerReadyData& data, std::string& reason) const
{
    // A deck holds exactly MaxCards cards: deck and hand together keep that count for the
    // whole battle, and the draws and shuffles count on it.
    if (data.cards.size() != static_cast<std::size_t>(DeckCardList::MaxCards)) {
        reason = std::to_string(data.cards.size()) + " cards instead of " + std::to_string(DeckCardList::MaxCards);
        return std::string(MaxCardsError::ID);
    }
    for (const auto& card : data.cards) {
        if (!AvailableCards::GetCard(card.cardId)) {
            reason = "unknown card id";
            return std::string(CardNotAvailableError::ID);
        }
    }
    return {};
}

void ServerGame::BuildBoard()
{
    // Owned by the match because the environment gets only a raw pointer to it; it has to live as
    // long as the board does.
    _abilityExecutorProvider = std::make_unique<AbilityExecutorProvider>();
    GameEnvironment environment(&_clockService, NetworkIdProvider(CardSide::Player1), _abilityExecutorProvider.get());
    // The board's timers fire into the sink, not into the match, which lets Dispose cut them off.
    environment.timerSink = _sink;
    _serverBoard = std::make_unique<Board>(environment, _seats[0].Player, _seats[1].Player);
    {
        // _boardName is written under this lock in SetBoardName, so it is read under it here.
        MutexLock lock(_mutex);
        _serverBoard->SetName(_boardName);
    }
    // Capturing `this` works because the match owns the board and disposes of it in Dispose,
    // before its own members go away.
    _serverBoard->Events.GameCompleted.Subscribe([this](Hero* const&) { HandleGameComplete(); });
}

// Runs on the worker, either from the board's event in the middle of a move or from
// HandleCheckDisconnect. The move that ended the game still runs to its end, so its echo goes out
// before the owner hears of the completion.
void ServerGame::HandleGameComplete()
{
    {
        MutexLock lock(_mutex);
        if (_state.load() == MatchState::Disposed)
            return;
        // Moves still waiting are dropped, as the game is over. Clearing and pushing share one
        // lock, so no action can slip in ahead of Complete; AddMessageToQueue could not guarantee
        // that.
        _queue.clear();
        _queue.push_back(ActionData{ActionEnum::Complete, {}});
        _queueLength = _queue.size();
        if (_listener)
            _listener->OnActionQueued();
    }
    _queueChanged.notify_all();
}

// `sender` is the seat to answer, or -1 when the timer ended the turn. The board must exist, which
// both callers test first.
void ServerGame::HandleTurnEnd(Hero* hero, int sender, TurnEndData& record)
{
    Board& board = *_serverBoard;
    // Judges and applies in one call: an error means refusal, and without one the turn has ended.
    // A missing hero is passed as an empty id.
    const GameError error = RestoreLog::ApplyEndTurn(board, hero ? hero->NetworkId() : std::string(), record.turnNum);
    if (error) {
        record.error = error.Code();
        record.nextTurnTime = 0;
        Answer(sender, ServerGameMessage::Kind::TurnEnd, record);
        return;
    }
    // The record came from outside and may carry an error text of its own; if it stayed, the echo
    // would count as a refusal.
    record.error.clear();
    // This board's verdict on the new turn's length, so no mirror judges it on its own clock.
    record.nextTurnTime = RunningTurnTime(board);
    // Logged only after success, because GetGameState sends this log to a rejoining player, who
    // must see accepted moves only.
    RestoreLog.LogEndTurn();
    Echo(sender, ServerGameMessage::Kind::TurnEnd, record);
}

void ServerGame::HandleCardPlay(int seat, CardPlayData& record)
{
    Board& board = *_serverBoard;
    Card* card = EntityAs<Card>(board.FindByNetId(record.cardId));
    GameEntity* target = board.FindByNetId(record.targetId);
    Hero* actingHero = _seats[static_cast<std::size_t>(seat)].GetHero(&board);
    GameError error;
    // ApplyPlayCard is not told who sent the move, so a card of the other hero is stopped here. An
    // id that finds no card passes this test and is left for ApplyPlayCard to judge.
    if (card && card->GetHero() != actingHero) {
        error = WrongTurnError::INSTANCE();
    } else {
        Card* played = nullptr;
        GameEntity* playedTarget = nullptr;
        error = RestoreLog::ApplyPlayCard(board, record.cardId, record.targetId, played, playedTarget);
    }
    if (error) {
        std::string details;
        if (card) {
            // Shows the cost against the mana at hand: a card costing 5 with 3 mana left reads
            // "5/3".
            details = " " + std::string(ToString(card->Location().Position)) + " " + std::to_string(card->ManaCost()) + "/" +
                      (card->GetHero() ? std::to_string(card->GetHero()->GetManaPool().CurrentMana()) : std::string());
        } else {
            details = "   ";
        }
        if (IsLogged(0))
            LogMessage("Can't apply card move " + error.Code() + " " + record.cardId + " " + record.targetId + " " +
                       (card ? card->ToString() : std::string()) + " " + (target ? target->ToString() : std::string()) + details,
                   0);
        record.error = error.Code();
        Answer(seat, ServerGameMessage::Kind::Card, record);
        return;
    }
    RestoreLog.LogPlayCard(record.cardId, record.targetId);
    record.error.clear();
    Echo(seat, ServerGameMessage::Kind::Card, record);
}

void ServerGame::HandleMulligan(int seat, MulliganData& record)
{
    Board& board = *_serverBoard;
    Hero* hero = _seats[static_cast<std::size_t>(seat)].GetHero(&board);
    const std::string heroId = hero ? hero->NetworkId() : std::string();
    Card* card = nullptr;
    GameError error;
    // The record names the hero the mirrors will change: it must be the sender's own, or one
    // player could end or change the other's mulligan on every mirror.
    if (heroId.empty() || record.heroId != heroId)
        error = WrongTurnError::INSTANCE();
    else
        error = RestoreLog::ApplyMulligan(board, heroId, record.cardId, card);
    // Set in both cases, so an error text that came with the request does not survive a success.
    record.error = error ? error.Code() : std::string();
    if (IsLogged(0))
        LogMessage("Processing Mulligan " + record.playerId + " " + record.cardId + " | " + (card ? card->ToString() : std::string()) +
                   ", err = " + record.error,
               0);
    if (error) {
        Answer(seat, ServerGameMessage::Kind::Mulligan, record);
        return;
    }
    // Stored before the echo with the checked hero id, so a state built from now on already
    // contains this change.
    RestoreLog.LogMulligan(heroId, record.cardId);
    if (IsLogged(0))
        LogMessage("Mulligan success, Hand1 " + board.Player1Hero()->AttachedHand().ToString() + "; Hand2 " +
                   board.Player2Hero()->AttachedHand().ToString(),
               0);
    Echo(seat, ServerGameMessage::Kind::Mulligan, record);
    // When this mulligan was the last one needed, the turn is already in progress. The end of the
    // phase is sent after the echo, so both seats learn of the last card change first.
    if (board.GetTurn().Status() == Turn::TurnStatus::InProgress)
        SendMulliganEnd();
}

// Ends the match when at least one seat has timed out. Both seats are tested before anything is
// decided, since the result depends on the pair.
void ServerGame::HandleCheckDisconnect()
{
    const bool first = _seats[0].CheckTimedOut(*this);
    const bool second = _seats[1].CheckTimedOut(*this);
    if (!first && !second)
        return;
    LogMessage("Finishing due to disconnection", 0);
    Board* board = _serverBoard.get();
    if (!board) {
        // Without a board there is no hero to name as winner and no event to report the end, so
        // the completion is queued directly.
        HandleGameComplete();
        return;
    }
    // Stays null when both seats have timed out, so the match then ends without a winner. If only
    // seat 0 is gone, the hero of seat 1 wins.
    Hero* winner = nullptr;
    if (first && !second)
        winner = _seats[1].GetHero(board);
    else if (second && !first)
        winner = _seats[0].GetHero(board);
    board->SetGameComplete(winner, GameCompleteReason::Disconnect);
}

// Collects what a seat needs to catch up: its start data, the log of accepted moves and the
// running clock. None when there is no board or the id holds no seat.
std::optional<GameStateData> ServerGame::GetGameState(const std::string& playerId)
{
    const int seat = SeatOf(playerId);
    if (!_serverBoard || seat < 0) {
        LogMessage("GetGameStateData refused: " + std::string(_serverBoard ? "unknown player " + playerId : "no board yet"), 2);
        return std::nullopt;
    }
    Turn& turn = _serverBoard->GetTurn();
    GameStateData state;
    state.startData = _seats[static_cast<std::size_t>(seat)].gameStartData;
    if (turn.Status() == Turn::TurnStatus::Mulligan) {
        // The mulligan phase is reported as turn 0 with the mulligan's own remaining time. Outside
        // it, a negative turn number is raised to 0.
        state.turnNum = 0;
        state.timeLeft = SaturatedNarrow<int>(static_cast<double>(turn.GetMulliganRemainingTime()));
    } else {
        state.turnNum = std::max(turn.TurnNumber(), 0);
        state.timeLeft = SaturatedNarrow<int>(static_cast<double>(turn.GetRemainingTime()));
    }
    state.restoreLog = RestoreLog.BuildSerializedData();
    state.turnTime = RunningTurnTime(*_serverBoard);
    return state;
}

std::optional<std::vector<std::uint8_t>> ServerGame::GetGameStateData(const std::string& playerId)
{
    auto state = GetGameState(playerId);
    if (!state)
        return std::nullopt;
    return SerializationUtils::Serialize(*state);
}

// Gives a result only after the Complete action has set the state, so the owner can call it from
// OnMatchCompleted but not earlier.
std::optional<SrvGameCompleteData> ServerGame::BuildGameCompleteData(const std::string& token)
{
    LogMessage(std::string("BuildGameCompleteData ") + (Completed() ? "True" : "False"), 0);
    if (!Completed())
        return std::nullopt;
    SrvGameCompleteData data;
    data.token = token;
    // p1 is the player who began, not the one in seat 0. If seat 1 began, p1 is seat 1 and p2 is
    // seat 0; if no first player was drawn, p1 is seat 0.
    const int firstSeat = _seats[1].Id == _firstPlayerId && !_firstPlayerId.empty() ? 1 : 0;
    data.p1 = _seats[static_cast<std::size_t>(firstSeat)].Id;
    data.p2 = _seats[static_cast<std::size_t>(1 - firstSeat)].Id;
    Board* board = _serverBoard.get();
    if (!board) {
        // A match completes without a board only through HandleCheckDisconnect, so the reason is
        // certain. Scores, turn, winner and duration keep their initial values.
        data.reason = "Disconnect";
        return data;
    }
    data.reason = ReasonName(board->CompleteReason());
    Hero* p1 = board->GetHero(data.p1);
    Hero* p2 = board->GetHero(data.p2);
    data.p1Score = p1 ? board->GetPlayerScore(*p1) : 0;
    data.p2Score = p2 ? board->GetPlayerScore(*p2) : 0;
    data.turnNum = board->GetTurn().TurnNumber();
    // Empty when there is no winner, as after both players timed out.
    data.winner = board->Winner() ? board->Winner()->GetPlayerData().Id() : std::string();
    data.duration = SaturatedNarrow<int>(static_cast<double>(board->GetTurn().GetTotalTime()));
    return data;
}

// Can be called before or after the board is built: BuildBoard picks up the stored name, and an
// existing board is renamed at once.
void ServerGame::SetBoardName(std::string name)
{
    MutexLock lock(_mutex);
    _boardName = std::move(name);
    if (_serverBoard)
        _serverBoard->SetName(_boardName);
}

void ServerGame::SetFirstPlayer(const std::string& playerId)
{
    _firstPlayerId = playerId;
}

void ServerGame::Dispose()
{
    // First the timers' way in (no firing is inside the match once this returns), then the
    // queue and the listener, so producers stop at once; the board last.
    _sink->Detach();
    {
        MutexLock lock(_mutex);
        _listener = nullptr;
        _workerListener = nullptr;
        _queue.clear();
        _queueLength = 0;
        _state = MatchState::Disposed;
    }
    // A worker waiting in ProcessQueue or ProcessPending wakes up, sees the Disposed state and
    // returns without an action.
    _queueChanged.notify_all();
    _clockService.Cancel(_checkCallbackId);
    _checkCallbackId = 0;
    // The destructor calls Dispose too, so after an explicit call this finds no board and does
    // nothing.
    if (_serverBoard) {
        _serverBoard->Dispose();
        _serverBoard.reset();
    }
}

} // namespace qel
