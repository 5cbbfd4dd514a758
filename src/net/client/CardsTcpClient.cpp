/*
 * Keeps a client's mirror of a battle in step with the server over one TCP connection. A send is
 * numbered, listed as pending and queued in one locked step. An incoming message passes from
 * HandleMessage through TargetCallOnClient to its handler, where OnMessage decodes it, takes the
 * matching request off the list, updates the mirror and then answers the requester. Input that
 * cannot be used aborts the connection, and a broken connection starts the timed loop of
 * PerformReconnect, ReconnectStep and FinishReconnectLoop. Setup has to come before Connect,
 * because messages that arrive without a mirror are dropped.
 */
#include "net/client/CardsTcpClient.h"

#include "foundation/async/IServerCallResult.h"
#include "foundation/async/VantorMainThreadDispatcher.h"
#include "foundation/core/EngineLog.h"
#include "foundation/core/ExceptionText.h"
#include "foundation/core/GameErrors.h"
#include "foundation/core/Log.h"
#include "foundation/json/JsonRecord.h"
#include "foundation/time/ClockService.h"
#include "rules/board/Board.h"
#include "rules/board/Hero.h"
#include "rules/cards/Card.h"
#include "rules/cards/DeckCardList.h"
#include "rules/protocol/GameDataSerialization.h"
#include "rules/protocol/IClientInterface.h"
#include "rules/protocol/RestoreLog.h"
#include "rules/protocol/SerializationUtils.h"

#include <any>
#include <limits>
#include <type_traits>

namespace qel {

using namespace GameDataSerialization;

namespace {
// Runs a callback of the owner (a request's answer, an event). A failure it throws is logged and
// goes no further: it must neither unwind into the socket threads nor keep the callbacks after it
// from running.
template <class F>
void CallOwner(std::string_view what, F&& call) noexcept
{
    try {
        call();
    } catch (...) {
        Log::Warning("CardsTcpClient: " + std::string(what) + " failed: " + ExceptionText(std::current_exception()));
    }
}

// A record as indented JSON for the log, with the match token left out: whoever holds it can
// join the match in the player's place.
template <class T>
std::string LoggableJson(const T& record)
{
    boost::json::value value = JsonRecord::ToValue(record);
    // Erased from the JSON value, so the record itself keeps its token for the handler.
    if (auto* object = value.if_object()) object->erase("token");
    return JsonRecord::SerializeIndented(value);
}
}  // namespace

std::shared_ptr<CardsTcpClient> CardsTcpClient::Create(bool useVantorMainThread, ClockService& clock,
                                                       boost::asio::any_io_executor io,
                                                       FrameConnection::Settings transport)
{
    // The constructor is private, which rules out make_shared. The object must be owned by a
    // shared_ptr before Connect runs, or weak_from_this yields an empty handle and the callbacks
    // do nothing.
    return std::shared_ptr<CardsTcpClient>(new CardsTcpClient(useVantorMainThread, clock, std::move(io), transport));
}

CardsTcpClient::CardsTcpClient(bool useVantorMainThread, ClockService& clock, boost::asio::any_io_executor io,
                               FrameConnection::Settings transport)
    : _useVantorMainThread(useVantorMainThread), _clock(clock), _io(std::move(io)), _transportSettings(transport)
{
    FillHandlers();
}

CardsTcpClient::~CardsTcpClient()
{
    // The weak handles have expired by now, so whatever the transport reports while closing no
    // longer reaches this object.
    if (auto transport = Transport()) transport->CloseConnection();
}

void CardsTcpClient::FillHandlers()
{
    // Handlers may capture a bare this because the map is a member and callers hold the client
    // alive while one runs. They use _gameClient without a null test: TargetCallOnClient has made
    // it under _deliveryMutex. The std::any they return is the answer passed to the waiting
    // request, empty when there is nothing to tell.
    cmd2Handler["ready"] = [this](std::span<const std::uint8_t> data) {
        OnMessage<GameStateData>("ready", data, [this](const GameStateData& state) -> std::any {
            DeliverGameState(*_gameClient, state);
            return {};
        });
    };
    cmd2Handler["endturn"] = [this](std::span<const std::uint8_t> data) {
        OnMessage<TurnEndData>("endturn", data, [this](const TurnEndData& turn) -> std::any {
            // Excluding the largest int32 keeps turnNum + 1 representable. The exception leaves
            // OnMessage and is caught in TargetCallOnClient, which resynchronises.
            if (turn.turnNum < 0 || turn.turnNum == std::numeric_limits<std::int32_t>::max())
                throw std::out_of_range("turn number " + std::to_string(turn.turnNum) + " out of range");
            DeliverTurnEnd(*_gameClient, turn);
            return {};
        });
    };
    cmd2Handler["matchready"] = [this](std::span<const std::uint8_t> data) {
        OnMessage<PlayerJoinData>("matchready", data, [this](const PlayerJoinData& join) -> std::any {
            {
                // The stored token is what the next "joingame" sends and what GetBattleId returns.
                // The lock ends before the mirror is called, since _mutex is not recursive and a
                // mirror asking for the battle id would deadlock.
                std::lock_guard lock(_mutex);
                _token = join.token;
            }
            _gameClient->MatchReady(join.token);
            return {};
        });
    };
    cmd2Handler["card"] = [this](std::span<const std::uint8_t> data) {
        OnMessage<CardPlayData>("card", data, [this](const CardPlayData& play) -> std::any {
            _gameClient->PlayCard(play.cardId, play.targetId);
            return {};
        });
    };
    cmd2Handler["mulligan"] = [this](std::span<const std::uint8_t> data) {
        OnMessage<MulliganData>("mulligan", data, [this](const MulliganData& mulligan) -> std::any {
            _gameClient->Mulligan(mulligan.heroId, mulligan.cardId);
            return {};
        });
    };
    cmd2Handler["endmulligan"] = [this](std::span<const std::uint8_t> data) {
        OnMessage<MulliganEndData>("endmulligan", data, [this](const MulliganEndData&) -> std::any {
            // The end of the mulligan reaches the mirror as a Mulligan call with both ids empty.
            _gameClient->Mulligan({}, {});
            return {};
        });
    };
    cmd2Handler["gamecomplete"] = [this](std::span<const std::uint8_t> data) {
        OnMessage<GameCompleteData>("gamecomplete", data, [this](const GameCompleteData& complete) -> std::any {
            _gameClient->GameEnd(complete.winner, complete.reason);
            return {};
        });
    };
    cmd2Handler["ping"] = [this](std::span<const std::uint8_t> data) {
        // A ping leaves the mirror alone; the record itself becomes the requester's answer.
        OnMessage<PingData>("ping", data, [](const PingData& ping) -> std::any { return ping; });
    };
    cmd2Handler["usermessage"] = [this](std::span<const std::uint8_t> data) {
        OnMessage<UserMessageData>("usermessage", data, [this](const UserMessageData& message) -> std::any {
            Board* board = _gameClient->GetClientBoard();
            // A missing board and an unknown player are treated alike: a warning is logged and the
            // sender still gets its answer. Nothing is thrown, so a stray chat line does not cost
            // the connection.
            Hero* hero = board != nullptr ? board->GetHero(message.playerId) : nullptr;
            if (hero != nullptr) {
                _gameClient->UserMessage(hero->NetworkId(), message.message);
            } else {
                EngineLog::LogWarning("UserMessageHandler: hero by playerId=" + message.playerId + " is not found");
            }
            return message;
        });
    };
}

void CardsTcpClient::Setup(IClientInterface* client)
{
    // Waits for a delivery running on another thread, so the mirror is not swapped in the middle
    // of a message.
    std::lock_guard lock(_deliveryMutex);
    _gameClient = client;
}

IClientInterface* CardsTcpClient::GameClient() const
{
    std::lock_guard lock(_deliveryMutex);
    return _gameClient;
}

std::shared_ptr<TcpClientMy> CardsTcpClient::Transport() const
{
    // Hands out a copy of the pointer, so a caller can go on using the transport outside the lock
    // while Connect or Dispose replaces it.
    std::lock_guard lock(_mutex);
    return _linkToServer;
}

std::string CardsTcpClient::IP() const
{
    auto transport = Transport();
    return transport ? transport->IP() : std::string();
}

void CardsTcpClient::Connect(std::string myId, const std::string& serverAddress, std::string token)
{
    auto transport = TcpClientMy::Create(_io, _transportSettings);
    // The client owns the transport, so a shared_ptr in these callbacks would form a cycle and
    // neither would be freed. The callbacks are set before the connection starts, so its first
    // events find them in place.
    std::weak_ptr<CardsTcpClient> weak = weak_from_this();
    transport->OnConnected = [weak](TcpClientMy&) {
        if (auto self = weak.lock()) self->HandleConnected();
    };
    transport->OnDisconnected = [weak](TcpClientMy&, TcpClientMy::DisconnectReason reason) {
        if (auto self = weak.lock()) self->HandleDisconnected(reason);
    };
    transport->OnLog = [](const std::string& line) { Log::Warning(line); };
    transport->OnMessageReceived = [weak](ServerMessage& message) {
        if (auto self = weak.lock()) self->HandleMessage(message);
    };
    transport->SetAddress(serverAddress.empty() ? std::string("localhost") : serverAddress);
    std::shared_ptr<TcpClientMy> previous;
    {
        std::lock_guard lock(_mutex);
        _myId = std::move(myId);
        _token = std::move(token);
        previous = std::exchange(_linkToServer, transport);
    }
    // Closed after _mutex is released, because the disconnection handling takes that lock itself.
    if (previous) previous->CloseConnection();
    transport->ConnectToTcpServer();
}

template <class T>
void CardsTcpClient::SendRequest(const std::string& cmdName, T data, std::shared_ptr<IServerCallResult> result)
{
    bool written = false;
    std::int32_t id = 0;
    {
        // Numbering, listing and sending under one lock: numbers go out in order. Sending only
        // queues the frame, so no socket write happens under the lock.
        std::lock_guard lock(_mutex);
        id = ++_callId;
        data.id = id;
        // Listed before the send, so that a failed send leaves the request where
        // FailRequestDisconnected will find it.
        _pendingRequests.push_back(ServerRequest{std::move(result), cmdName, id});
        if (_linkToServer) written = _linkToServer->SendMessage(cmdName, SerializationUtils::Serialize(data));
    }
    if (written) {
        Log::Trace("CardsTcpClient.SendRequest " + std::to_string(id) + " " + cmdName);
        return;
    }
    Log::Warning("CardsTcpClient: SendRequest fails: " + cmdName + " " + std::to_string(id));
    // One failed send fails the whole pending list, not just this request: if 5 and 6 are waiting
    // when 7 cannot be queued, all three get the error. The callbacks run on the calling thread,
    // possibly before SendRequest returns.
    FailRequestDisconnected();
}

void CardsTcpClient::ClientReady(const DeckCardList& deck, std::shared_ptr<IServerCallResult> result)
{
    SendRequest("ready", PlayerReadyData(deck), std::move(result));
}

void CardsTcpClient::PlayCard(const Card& card, const GameEntity* target, std::shared_ptr<IServerCallResult> result)
{
    // A card played without a target travels with an empty target id.
    SendRequest("card", CardPlayData(card.NetworkId(), target != nullptr ? target->NetworkId() : std::string()),
                std::move(result));
}

void CardsTcpClient::EndTurn(int turnNumber, std::shared_ptr<IServerCallResult> result)
{
    SendRequest("endturn", TurnEndData(turnNumber), std::move(result));
}

void CardsTcpClient::Mulligan(const Hero& hero, const Card* card, std::shared_ptr<IServerCallResult> result)
{
    SendRequest("mulligan", MulliganData(hero.NetworkId(), card != nullptr ? card->NetworkId() : std::string()),
                std::move(result));
}

void CardsTcpClient::Surrender(std::shared_ptr<IServerCallResult> result)
{
    SendRequest("surrender", SurrenderData(), std::move(result));
}

void CardsTcpClient::SendUserMessage(const std::string& message, std::shared_ptr<IServerCallResult> result)
{
    SendRequest("usermessage", UserMessageData(message), std::move(result));
}

void CardsTcpClient::SendPingRequest(std::shared_ptr<IServerCallResult> result)
{
    SendRequest("ping", PingData(), std::move(result));
}

ServerState CardsTcpClient::GetState()
{
    if (_gameCompleted.load()) return ServerState::Closed;
    auto transport = Transport();
    // During an outage the transport may already be running again while the count is above 0. The
    // state stays Disconnected until HandleConnected resets the count.
    if (!transport || !transport->Running() || _reconnectCount.load() != 0) return ServerState::Disconnected;
    return ServerState::Connected;
}

std::string CardsTcpClient::GetBattleId()
{
    std::lock_guard lock(_mutex);
    return _token;
}

void CardsTcpClient::Dispose()
{
    // Taking the transport out first also stops a reconnect loop: its next step finds no transport
    // and finishes.
    std::shared_ptr<TcpClientMy> transport;
    {
        std::lock_guard lock(_mutex);
        transport = std::move(_linkToServer);
    }
    if (transport) transport->CloseConnection();
    {
        // The mutex is recursive, so the mirror may call Dispose from inside a delivery without
        // deadlocking.
        std::lock_guard lock(_deliveryMutex);  // waits for a delivery in progress
        _gameClient = nullptr;
    }
    OnReconnectFailed.Clear();
    OnConnectedToRemote.Clear();
}

void CardsTcpClient::Reconnect()
{
    Log::Warning("CardsTcpClient: Reconnect");
    auto transport = Transport();
    if (!transport) return;
    {
        // After an outage that used up its attempts, an explicit reconnect starts a new count.
        std::lock_guard lock(_mutex);
        // A count left at 100 would make PerformReconnect return at once. While a loop is running
        // its count is left alone.
        if (!_reconnecting && _reconnectCount.load() >= RECONNECT_COUNT) _reconnectCount = 0;
    }
    transport->CloseConnection();
    // The loop is started here because HandleDisconnected starts it for the reason Error, not for
    // a deliberate close.
    PerformReconnect();
}

void CardsTcpClient::HandleConnected()
{
    Log::Trace("CardsTcpClient: connected to remote server");
    // Gives the next outage its full number of attempts and lets GetState report Connected.
    _reconnectCount = 0;
    std::string myId;
    std::string token;
    {
        std::lock_guard lock(_mutex);
        myId = _myId;
        token = _token;
    }
    // Sent with a null result since no caller waits for it. It is queued before
    // OnConnectedToRemote is raised, so requests made by a listener of that event go out after the
    // join.
    SendRequest("joingame", PlayerJoinData(std::move(token), std::move(myId)), nullptr);
    CallOwner("OnConnectedToRemote", [this] { OnConnectedToRemote.Raise(); });
}

void CardsTcpClient::HandleMessage(ServerMessage& message)
{
    EngineLog::Log("CardsTcpClient.OnMessageReceived " + ServerMessage::Printable(message.Command));
    if (message.Command == "gamecomplete") SetGameCompleted();  // before the delivery runs
    if (_useVantorMainThread) {
        // The message is moved into shared ownership because the task outlives this callback, and
        // a std::function needs a copyable capture. It also keeps the payload bytes alive behind
        // the span given to the handler.
        auto shared = std::make_shared<ServerMessage>(std::move(message));
        OnMainThread([weak = weak_from_this(), shared] {
            if (auto self = weak.lock()) self->TargetCallOnClient(shared->Command, shared->Payload());
        });
    } else {
        TargetCallOnClient(message.Command, message.Payload());
    }
}

void CardsTcpClient::SetGameCompleted()
{
    // The flag is set before closing, so the disconnection that follows fails waiting requests
    // with ConnectionClosedError and starts no reconnect loop.
    _gameCompleted = true;
    if (auto transport = Transport()) transport->CloseConnection();
}

void CardsTcpClient::TargetCallOnClient(const std::string& name, std::span<const std::uint8_t> data)
{
    std::lock_guard lock(_deliveryMutex);
    // After Dispose, or before Setup, a message is dropped undecoded. Tasks already posted to the
    // main thread end here too.
    if (_gameClient == nullptr) return;
    Log::Trace("CardsTcpClient.TargetCallOnClient " + name + " " + (data.empty() ? std::string() : std::to_string(data.size())));
    // Ignored without the warning that unknown commands get.
    if (name == "srverror") return;
    const auto it = cmd2Handler.find(name);
    if (it == cmd2Handler.end()) {
        Log::Warning("CardsTcpClient: unknown command ignored (" + std::to_string(name.size()) + " bytes)");
        return;
    }
    try {
        // The handler may throw after the mirror has taken part of the message, so the state is
        // fetched anew rather than continued from.
        it->second(data);
    } catch (const std::exception& e) {
        Resynchronise("the mirror cannot take \"" + name + "\": " + ExceptionText(e));
    }
}

template <class T, class Process>
void CardsTcpClient::OnMessage(const std::string& cmdName, std::span<const std::uint8_t> data, Process process)
{
    std::string error;
    std::optional<T> record = SerializationUtils::TryDeserialize<T>(data, &error);
    if (!record) {
        if (data.empty() && std::is_same_v<T, MulliganEndData>) {
            record.emplace();  // the end of the mulligan carries nothing the mirror needs
        } else {
            Resynchronise("\"" + cmdName + "\" cannot be read: " + (data.empty() ? "no record" : error));
            return;
        }
    }
    std::shared_ptr<IServerCallResult> result;
    bool found = false;
    // A negative id marks a message that answers no request. With 4, 5 and 6 pending, id 5 leaves
    // 4 and 6. An id that is not found, such as a repeated one, still goes to the mirror but
    // answers nobody. The result is moved out under the lock and called after it.
    if (record->id >= 0) {
        std::lock_guard lock(_mutex);
        for (auto it = _pendingRequests.begin(); it != _pendingRequests.end(); ++it) {
            if (it->id == record->id) {
                result = std::move(it->result);
                _pendingRequests.erase(it);
                found = true;
                break;
            }
        }
    }
    if (found) Log::Info("Request found by id " + std::to_string(record->id));
    Log::Trace("Handle server message:\n" + LoggableJson(*record));
    // A refused move reaches only its requester; the mirror sees an accepted one first.
    const std::any answer = record->error.empty() ? process(*record) : std::any(GameError::BuildError(record->error));
    if (result) CallOwner("the answer to request " + std::to_string(record->id), [&] { result->OnServerCall(answer); });
}

void CardsTcpClient::FailRequestDisconnected()
{
    // The error depends on whether the game is over: callers can tell a finished match from an
    // outage the client tries to mend.
    const GameError error = _gameCompleted.load() ? GameError::Make<ConnectionClosedError>()
                                                  : GameError::Make<DisconnectError>();
    std::vector<ServerRequest> failed;
    {
        std::lock_guard lock(_mutex);
        // Swapping the list out in one step means two threads failing requests at once cannot
        // answer the same one twice. Requests sent by the callbacks land in the new list and are
        // not failed by this pass.
        failed.swap(_pendingRequests);
    }
    // Outside the lock, oldest first: a callback may send a new request.
    for (const auto& request : failed) {
        if (request.result)
            CallOwner("the failure of request " + std::to_string(request.id),
                      [&] { request.result->OnServerCall(std::any(error)); });
    }
}

void CardsTcpClient::HandleDisconnected(TcpClientMy::DisconnectReason reason)
{
    Log::Trace(std::string("CardsTcpClient: disconnected from remote server ") +
               (reason == TcpClientMy::DisconnectReason::Error ? "Error" : "Closed"));
    if (_useVantorMainThread) {
        OnMainThread([weak = weak_from_this()] {
            if (auto self = weak.lock()) self->FailRequestDisconnected();
        });
    } else {
        FailRequestDisconnected();
    }
    // A deliberate close or a finished game ends here; a break starts the loop.
    if (reason == TcpClientMy::DisconnectReason::Error && !_gameCompleted.load()) PerformReconnect();
}

void CardsTcpClient::Resynchronise(const std::string& why)
{
    Log::Warning("CardsTcpClient: " + why + "; resynchronising");
    // Aborted rather than closed, so that it counts as a broken connection and HandleDisconnected
    // starts the reconnect loop.
    if (auto transport = Transport()) transport->AbortConnection(why);
}

void CardsTcpClient::OnMainThread(std::function<void()> action)
{
    VantorMainThreadDispatcher::Instance().Invoke(std::move(action));
}

void CardsTcpClient::PerformReconnect()
{
    {
        std::lock_guard lock(_mutex);
        // Testing and setting the flag under one lock keeps it to a single loop, however many
        // threads report the outage.
        if (_reconnecting || _reconnectCount.load() >= RECONNECT_COUNT) return;
        _reconnecting = true;
    }
    ScheduleReconnectStep();
}

void CardsTcpClient::ScheduleReconnectStep()
{
    // Each registration stands for one step, and a step that wants another registers again. The
    // weak handle lets the client be destroyed while a call is still due.
    _clock.RegisterCallDeltaTicks(
        [weak = weak_from_this()](std::int64_t, const std::any&) {
            if (auto self = weak.lock()) self->ReconnectStep();
        },
        {}, ReconnectDelayTicks);
}

void CardsTcpClient::ReconnectStep()
{
    auto transport = Transport();
    // The limit is tested one delay after the last attempt. The 100th attempt raises the count
    // from 99 to 100 and schedules this step; if the connection came up meanwhile, HandleConnected
    // has set the count to 0 and the loop ends well, otherwise it ends as failed.
    if (_gameCompleted.load() || _reconnectCount.load() >= RECONNECT_COUNT || !transport || transport->Running()) {
        FinishReconnectLoop(transport);
        return;
    }
    if (_useVantorMainThread && VantorMainThreadDispatcher::IsApplicationPaused()) {
        ScheduleReconnectStep();  // not counted
        return;
    }
    if (transport->GetState() == TcpClientMy::State::Closing) {
        // The connection closed by Reconnect or a resynchronisation is still flushing (at most
        // its linger time): an attempt now would be ignored, so wait a round without counting.
        ScheduleReconnectStep();
        return;
    }
    Log::Trace("CardsTcpClient: trying to reconnect " + std::to_string(_reconnectCount.load()));
    // Counted before connecting: a connection that succeeds quickly resets the count to 0, and an
    // increment after that would leave it at 1, with GetState reporting Disconnected.
    ++_reconnectCount;
    transport->ConnectToTcpServer();
    // The next step both checks how this attempt went and, if needed, makes another.
    ScheduleReconnectStep();
}

void CardsTcpClient::FinishReconnectLoop(const std::shared_ptr<TcpClientMy>& transport)
{
    const bool running = transport && transport->Running();
    Log::Info("CardsTcpClient: reconnect loop completed " + std::to_string(_reconnectCount.load()) + " " +
              (_gameCompleted.load() ? "true" : "false") + " " + (transport ? "true" : "false") + " " +
              (transport ? (running ? "true" : "false") : ""));
    {
        std::lock_guard lock(_mutex);
        // Cleared before the checks below, since PerformReconnect returns at once while the flag
        // is set.
        _reconnecting = false;
    }
    if (_reconnectCount.load() >= RECONNECT_COUNT) {
        Log::Fatal("CardsTcpClient: reconnect failed");
        if (_useVantorMainThread) {
            OnMainThread([weak = weak_from_this()] {
                if (auto self = weak.lock()) CallOwner("OnReconnectFailed", [&] { self->OnReconnectFailed.Raise(); });
            });
        } else {
            CallOwner("OnReconnectFailed", [this] { OnReconnectFailed.Raise(); });
        }
        return;
    }
    // The connection may have come up and broken again before the flag was cleared, in which case
    // HandleDisconnected's own call to PerformReconnect returned without effect. This second look
    // restarts the loop that would otherwise be lost.
    if (transport && !running && !_gameCompleted.load()) PerformReconnect();
}

}  // namespace qel
