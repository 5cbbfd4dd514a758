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

#include <chrono>
#include <cmath>
#include <stdexcept>

namespace qel {

using namespace GameDataSerialization;

namespace {

constexpr std::int64_t DISCONNECT_TIMEOUT_TICKS = ServerGame::DISCONNECT_TIMEOUT * 10'000'000;
constexpr std::int64_t DISCONNECT_CHECK_DELAY_S = 121;

const char* ReasonName(GameCompleteReason reason)
{
    switch (reason) {
    case GameCompleteReason::Default: return "Default";
    case GameCompleteReason::Surrender: return "Surrender";
    case GameCompleteReason::Disconnect: return "Disconnect";
    case GameCompleteReason::Error: return "Error";
    }
    return "Default";
}

} // namespace

// Timer and board-event callbacks may outlive the match by a moment (a timer that is firing
// while the match is disposed); they reach the match only through this guard.
struct ServerGame::Guard {
    std::mutex mutex;
    ServerGame* game = nullptr;
};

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
    return "Unknown";
}

// ---- seats -------------------------------------------------------------------------------

ServerGame::PlayerState::PlayerState(int index) : _index(index) {}

Hero* ServerGame::PlayerState::GetHero(Board* board) const
{
    if (!board)
        return nullptr;
    return _index == 0 ? board->Player1Hero() : board->Player2Hero();
}

void ServerGame::PlayerState::Join(const std::string& id)
{
    Id = id;
    Player.SetId(id);
    State = PlayerStateEnum::Join;
}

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

bool ServerGame::PlayerState::CheckTimedOut(const ServerGame& game) const
{
    std::int64_t reference = game._creationTime;
    if (State == PlayerStateEnum::Ready) {
        if (disconnectTime <= 0)
            return false;
        reference = disconnectTime;
    }
    const auto timeout = static_cast<std::int64_t>(static_cast<double>(DISCONNECT_TIMEOUT_TICKS) * game._pacing);
    return game._clockService.GetTime() - reference > timeout;
}

void ServerGame::PlayerState::BuildGameStartData(int firstPlayerIndex, const Board& board, const PlayerState& other)
{
    gameStartData = GameStartData(*Player.Deck(), *other.Player.Deck(), _index, firstPlayerIndex, board.Random.seed);
}

// ---- match -------------------------------------------------------------------------------

ServerGame::ServerGame(Instance instance, ClockService& clockService, double pacing)
    : _instance(instance), _clockService(clockService), _pacing(pacing), _guard(std::make_shared<Guard>())
{
    _guard->game = this;
    PlayerStates.emplace_back(0);
    PlayerStates.emplace_back(1);
    _creationTime = _clockService.GetTime();
    RegisterDisconnectCheck();
}

ServerGame::~ServerGame()
{
    Dispose();
}

void ServerGame::RegisterDisconnectCheck()
{
    if (_pacing <= 0) {
        _checkCallbackId = 0;
        return;
    }
    std::weak_ptr<Guard> weak = _guard;
    const auto delay = static_cast<std::int64_t>(std::ceil(static_cast<double>(DISCONNECT_CHECK_DELAY_S) * _pacing));
    _checkCallbackId = _clockService.RegisterCallDelta(
        [weak](std::int64_t, std::any) {
            if (auto guard = weak.lock()) {
                std::lock_guard lock(guard->mutex);
                if (guard->game)
                    guard->game->AddMessageToQueue(ActionEnum::CheckDisconnect, {});
            }
        },
        {}, delay);
}

void ServerGame::LogMessage(const std::string& text, int level) const
{
    if (Log)
        Log(_boardName + ": " + text, level);
}

NetRequestData* ServerGame::ActionData::Base()
{
    return std::visit(
        [](auto& record) -> NetRequestData* {
            if constexpr (std::is_same_v<std::decay_t<decltype(record)>, std::monostate>)
                return nullptr;
            else
                return &record;
        },
        data);
}

void ServerGame::AddMessageToQueue(ActionEnum action, Record data)
{
    LogMessage(std::string("AddMessageToQueue before lock ") + ActionName(action), 0);
    {
        std::lock_guard lock(_queueLock);
        LogMessage(std::string("AddMessageToQueue after lock ") + ActionName(action), 0);
        _queue.push_back(ActionData{action, std::move(data)});
        _queueLength = _queue.size();
    }
    {
        std::lock_guard lock(_eventMutex);
        _hasEvents = true;
    }
    _eventCondition.notify_all();
}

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
    PingData record = data;
    record.receiveTime = _clockService.GetTime();
    AddMessageToQueue(ActionEnum::Ping, std::move(record));
}

void ServerGame::StartMatch()
{
    Board* board = _serverBoard.get();
    if (!board)
        throw std::logic_error("StartMatch without a board");
    const int number = QelUtilities::Random().Next(0, 2147483647);
    const int firstIndex = number % 2;
    SetFirstPlayer(PlayerStates[static_cast<std::size_t>(firstIndex)].Id);
    const int firstPlayerIndex = firstIndex == 0 ? 0 : 1;
    PlayerStates[0].BuildGameStartData(firstPlayerIndex, *board, PlayerStates[1]);
    PlayerStates[1].BuildGameStartData(firstPlayerIndex, *board, PlayerStates[0]);
    AddMessageToQueue(ActionEnum::GameStart, {});
}

void ServerGame::ProcessQueue()
{
    {
        std::unique_lock lock(_eventMutex);
        _eventCondition.wait(lock, [this] { return _hasEvents; });
    }
    std::lock_guard queueLock(_queueLock);
    struct ResetWhenEmpty {
        ServerGame& game;
        ~ResetWhenEmpty()
        {
            if (game._queue.empty()) {
                std::lock_guard lock(game._eventMutex);
                game._hasEvents = false;
            }
        }
    } resetAtEnd{*this};

    if (_queue.empty())
        return;
    ActionData entry = std::move(_queue.front());
    _queue.pop_front();
    _queueLength = _queue.size();
    NetRequestData* base = entry.Base();
    if (Log) {
        const std::string json = std::visit(
            [](const auto& record) -> std::string {
                if constexpr (std::is_same_v<std::decay_t<decltype(record)>, std::monostate>)
                    return "null";
                else
                    return JsonRecord::Serialize(record);
            },
            entry.data);
        LogMessage(std::string("ProcessQueue ") + ActionName(entry.action) + " " + json, 0);
    }

    PlayerState* seat = nullptr;
    const std::string playerId = base ? base->playerId : std::string();
    if (!playerId.empty())
        for (auto& state : PlayerStates)
            if (state.Id == playerId)
                seat = &state;
    if (_isReady && !playerId.empty() && !seat) {
        LogMessage(std::string("ProcessQueue player not found from id ") + ActionName(entry.action), 2);
        return;
    }
    Apply(entry, seat);
}

void ServerGame::Apply(ActionData& entry, PlayerState* seat)
{
    Board* board = _serverBoard.get();
    switch (entry.action) {
    case ActionEnum::PlayerReady: {
        auto& record = std::get<PlayerReadyData>(entry.data);
        if (!seat || seat->State == PlayerStateEnum::Ready)
            return;
        std::string reason;
        if (!IsDeckAcceptable(record, reason)) {
            LogMessage("ProcessQueue:PlayerReady refused deck of " + record.playerId + ": " + reason, 2);
            return;
        }
        seat->Ready(record);
        if (PlayerStates[0].State == PlayerStateEnum::Ready && PlayerStates[1].State == PlayerStateEnum::Ready) {
            BuildBoard();
            if (OnPlayersReady)
                OnPlayersReady(_instance);
        }
        return;
    }
    case ActionEnum::JoinPlayer: {
        auto& record = std::get<PlayerJoinData>(entry.data);
        if (seat) {
            seat->disconnectTime = -1;
            if (OnMatchContinue)
                OnMatchContinue(_instance, record);
            return;
        }
        for (auto& state : PlayerStates) {
            if (state.Id.empty()) {
                state.Join(record.playerId);
                break;
            }
        }
        // A seat that sent its deck before the other joined still counts as joined; waiting for
        // both in Join would never tell the late player the match is ready, and the early one
        // would win by the late one's time-out.
        if (!_isReady && PlayerStates[0].State != PlayerStateEnum::None && PlayerStates[1].State != PlayerStateEnum::None) {
            _isReady = true;
            if (OnMatchReady)
                OnMatchReady(_instance);
        }
        return;
    }
    case ActionEnum::GameStart: {
        if (_started) {
            LogMessage("Already started", 0);
            return;
        }
        if (!board)
            throw std::logic_error("GameStart without a board");
        _started = true;
        board->GetTurn().Init(*board->GetHero(_firstPlayerId));
        if (OnMatchStarted)
            OnMatchStarted(_instance);
        return;
    }
    case ActionEnum::MulliganTimeElapsed:
        if (board && RestoreLog::ApplyTimerMulliganEnd(*board) && OnMulliganEnd)
            OnMulliganEnd(_instance);
        return;
    case ActionEnum::TurnEnd: {
        auto& record = std::get<TurnEndData>(entry.data);
        if (!board) {
            RefuseBeforeBoard(record, entry.action);
            if (OnTurnEnd)
                OnTurnEnd(_instance, record);
            return;
        }
        HandleTurnEnd(seat ? seat->GetHero(board) : nullptr, record);
        return;
    }
    case ActionEnum::TurnTimerEnd: {
        auto& record = std::get<TurnEndData>(entry.data);
        if (!board)
            return;
        HandleTurnEnd(board->GetTurn().CurrentHero(), record);
        return;
    }
    case ActionEnum::Card: {
        auto& record = std::get<CardPlayData>(entry.data);
        if (!board) {
            RefuseBeforeBoard(record, entry.action);
            if (OnCardPlayed)
                OnCardPlayed(_instance, record);
            return;
        }
        HandleCardPlay(seat, record);
        return;
    }
    case ActionEnum::Mulligan: {
        auto& record = std::get<MulliganData>(entry.data);
        if (!board) {
            RefuseBeforeBoard(record, entry.action);
            if (OnCardMulligan)
                OnCardMulligan(_instance, record);
            return;
        }
        HandleMulligan(seat, record);
        return;
    }
    case ActionEnum::Complete:
        _completed = true;
        return;
    case ActionEnum::Surrender: {
        if (!board)
            throw std::logic_error("Surrender before the board exists");
        const std::string playerId = entry.Base() ? entry.Base()->playerId : std::string();
        Hero* winner = nullptr;
        if (seat)
            winner = PlayerStates[seat->_index == 0 ? 1 : 0].GetHero(board);
        LogMessage("ProcessQueue:Surrender " + playerId + " winner found: " + (winner ? "True" : "False"), 0);
        board->SetGameComplete(winner, GameCompleteReason::Surrender);
        return;
    }
    case ActionEnum::Disconnect:
        if (seat) {
            seat->disconnectTime = _clockService.GetTime();
            _clockService.Cancel(_checkCallbackId);
            RegisterDisconnectCheck();
        }
        return;
    case ActionEnum::CheckDisconnect:
        HandleCheckDisconnect();
        return;
    case ActionEnum::Ping: {
        auto& record = std::get<PingData>(entry.data);
        record.queueTime = _clockService.GetTime() - record.receiveTime;
        if (Log)
            Log("Ping: queueTime = " + std::to_string(record.queueTime / 10'000) + "ms", 0);
        if (OnPing)
            OnPing(_instance, record);
        return;
    }
    case ActionEnum::UserMessage:
        if (OnUserMessage)
            OnUserMessage(_instance, std::get<UserMessageData>(entry.data));
        return;
    default:
        LogMessage(std::string("ProcessQueue:Unknown event ") + ActionName(entry.action), 2);
        return;
    }
}

void ServerGame::RefuseBeforeBoard(NetRequestData& record, ActionEnum action)
{
    record.error = std::string(WrongTurnError::ID);
    LogMessage(std::string("ProcessQueue:") + ActionName(action) + " refused before the board exists from " + record.playerId, 2);
}

bool ServerGame::IsDeckAcceptable(const PlayerReadyData& data, std::string& reason) const
{
    if (data.cards.size() > DeckCardList::MaxCards) {
        reason = "more than " + std::to_string(DeckCardList::MaxCards) + " cards";
        return false;
    }
    for (const auto& card : data.cards) {
        if (!AvailableCards::GetCard(card.cardId)) {
            reason = "unknown card id";
            return false;
        }
    }
    return true;
}

void ServerGame::BuildBoard()
{
    _abilityExecutorProvider = std::make_unique<AbilityExecutorProvider>();
    GameEnvironment environment(&_clockService, NetworkIdProvider(CardSide::Player1), _abilityExecutorProvider.get());
    _serverBoard = std::make_unique<Board>(environment, PlayerStates[0].Player, PlayerStates[1].Player);
    _serverBoard->SetName(_boardName);
    std::weak_ptr<Guard> weak = _guard;
    auto withGame = [weak](auto&& action) {
        if (auto guard = weak.lock()) {
            std::lock_guard lock(guard->mutex);
            if (guard->game)
                action(*guard->game);
        }
    };
    auto& events = _serverBoard->Events;
    events.GameCompleted.Subscribe([this](Hero* const&) { HandleGameComplete(); });
    events.TurnTimeElapsed.Subscribe([withGame](const int& turnNumber) {
        withGame([turnNumber](ServerGame& game) {
            game.AddMessageToQueue(ActionEnum::TurnTimerEnd, TurnEndData(turnNumber));
        });
    });
    events.MulliganTimeElapsed.Subscribe([withGame](const std::nullptr_t&) {
        withGame([](ServerGame& game) { game.AddMessageToQueue(ActionEnum::MulliganTimeElapsed, {}); });
    });
}

void ServerGame::HandleGameComplete()
{
    std::lock_guard lock(_queueLock);
    _queue.clear();
    _queueLength = 0;
    AddMessageToQueue(ActionEnum::Complete, {});
}

void ServerGame::HandleTurnEnd(Hero* hero, TurnEndData& record)
{
    Board& board = *_serverBoard;
    const GameError error = RestoreLog::ApplyEndTurn(board, hero ? hero->NetworkId() : std::string(), record.turnNum);
    if (error) {
        record.error = error.Code();
    } else {
        record.error.clear();
        RestoreLog.LogEndTurn();
    }
    if (OnTurnEnd)
        OnTurnEnd(_instance, record);
}

void ServerGame::HandleCardPlay(PlayerState* seat, CardPlayData& record)
{
    Board& board = *_serverBoard;
    Card* card = EntityAs<Card>(board.FindByNetId(record.cardId));
    GameEntity* target = board.FindByNetId(record.targetId);
    Hero* actingHero = seat ? seat->GetHero(&board) : nullptr;
    GameError error;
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
            details = " " + std::string(ToString(card->Location().Position)) + " " + std::to_string(card->ManaCost()) + "/" +
                      (card->GetHero() ? std::to_string(card->GetHero()->GetManaPool().CurrentMana()) : std::string());
        } else {
            details = "   ";
        }
        LogMessage("Can't apply card move " + error.Code() + " " + record.cardId + " " + record.targetId + " " +
                       (card ? card->ToString() : std::string()) + " " + (target ? target->ToString() : std::string()) + details,
                   0);
        record.error = error.Code();
    } else {
        RestoreLog.LogPlayCard(record.cardId, record.targetId);
        record.error.clear();
    }
    if (OnCardPlayed)
        OnCardPlayed(_instance, record);
}

void ServerGame::HandleMulligan(PlayerState* seat, MulliganData& record)
{
    Board& board = *_serverBoard;
    Hero* hero = seat ? seat->GetHero(&board) : nullptr;
    const std::string heroId = hero ? hero->NetworkId() : std::string();
    Card* card = nullptr;
    const GameError error = RestoreLog::ApplyMulligan(board, heroId, record.cardId, card);
    record.error = error ? error.Code() : std::string();
    LogMessage("Processing Mulligan " + record.playerId + " " + record.cardId + " | " + (card ? card->ToString() : std::string()) +
                   ", err = " + record.error,
               0);
    if (!error) {
        RestoreLog.LogMulligan(heroId, record.cardId);
        LogMessage("Mulligan success, Hand1 " + board.Player1Hero()->AttachedHand().ToString() + "; Hand2 " +
                       board.Player2Hero()->AttachedHand().ToString(),
                   0);
    }
    if (OnCardMulligan)
        OnCardMulligan(_instance, record);
    if (!error && board.GetTurn().Status() == Turn::TurnStatus::InProgress && OnMulliganEnd)
        OnMulliganEnd(_instance);
}

void ServerGame::HandleCheckDisconnect()
{
    const bool first = PlayerStates[0].CheckTimedOut(*this);
    const bool second = PlayerStates[1].CheckTimedOut(*this);
    if (!first && !second)
        return;
    LogMessage("Finishing due to disconnection", 0);
    Board* board = _serverBoard.get();
    if (!board) {
        HandleGameComplete();
        return;
    }
    Hero* winner = nullptr;
    if (first && !second)
        winner = PlayerStates[1].GetHero(board);
    else if (second && !first)
        winner = PlayerStates[0].GetHero(board);
    board->SetGameComplete(winner, GameCompleteReason::Disconnect);
}

std::vector<std::uint8_t> ServerGame::GetGameStateData(const std::string& playerId)
{
    const PlayerState* seat = nullptr;
    for (const auto& state : PlayerStates)
        if (!playerId.empty() && state.Id == playerId)
            seat = &state;
    if (!_serverBoard || !seat)
        throw std::logic_error("GetGameStateData: no board or unknown player");
    Turn& turn = _serverBoard->GetTurn();
    GameStateData state;
    state.startData = seat->gameStartData;
    if (turn.Status() == Turn::TurnStatus::Mulligan) {
        state.turnNum = 0;
        state.timeLeft = static_cast<int>(turn.GetMulliganRemainingTime());
    } else {
        state.turnNum = std::max(turn.TurnNumber(), 0);
        state.timeLeft = static_cast<int>(turn.GetRemainingTime());
    }
    state.restoreLog = RestoreLog.BuildSerializedData();
    return SerializationUtils::Serialize(state);
}

std::optional<SrvGameCompleteData> ServerGame::BuildGameCompleteData(const std::string& token)
{
    LogMessage(std::string("BuildGameCompleteData ") + (_completed ? "True" : "False"), 0);
    if (!_completed)
        return std::nullopt;
    SrvGameCompleteData data;
    data.token = token;
    const int firstSeat = PlayerStates[1].Id == _firstPlayerId && !_firstPlayerId.empty() ? 1 : 0;
    data.p1 = PlayerStates[static_cast<std::size_t>(firstSeat)].Id;
    data.p2 = PlayerStates[static_cast<std::size_t>(1 - firstSeat)].Id;
    Board* board = _serverBoard.get();
    if (!board) {
        data.reason = "Disconnect";
        return data;
    }
    data.reason = ReasonName(board->CompleteReason());
    data.p1Score = board->GetPlayerScore(*board->GetHero(data.p1));
    data.p2Score = board->GetPlayerScore(*board->GetHero(data.p2));
    data.turnNum = board->GetTurn().TurnNumber();
    data.winner = board->Winner() ? board->Winner()->GetPlayerData().Id() : std::string();
    data.duration = static_cast<int>(board->GetTurn().GetTotalTime());
    return data;
}

void ServerGame::SetBoardName(std::string name)
{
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
    {
        std::lock_guard lock(_guard->mutex);
        _guard->game = nullptr;
    }
    std::lock_guard queueLock(_queueLock);
    OnMatchReady = nullptr;
    OnPlayersReady = nullptr;
    OnMatchStarted = nullptr;
    OnMatchContinue = nullptr;
    OnTurnEnd = nullptr;
    OnMulliganEnd = nullptr;
    OnCardMulligan = nullptr;
    OnCardPlayed = nullptr;
    OnPing = nullptr;
    OnUserMessage = nullptr;
    Log = nullptr;
    _clockService.Cancel(_checkCallbackId);
    _checkCallbackId = 0;
    _queue.clear();
    _queueLength = 0;
    PlayerStates.clear();
    if (_serverBoard) {
        _serverBoard->Dispose();
        _serverBoard.reset();
    }
}

} // namespace qel
