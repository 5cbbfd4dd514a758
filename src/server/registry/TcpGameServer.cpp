/*
 * Routes the frames of client connections to their matches, and keeps the tables that lead from
 * player id to connection and from match token to live match. A join is verified, answered at once
 * if its match is over, and otherwise registered and bound to a found or new match. Later commands
 * go to the bound match's inbox, through the message handler or straight through
 * TryHandleDirectly, and both ways meet in HandleMove. A disconnection undoes the binding and the
 * registration. Players, games and listeners have a mutex each, and no two of these are held
 * together here.
 */
#include "server/registry/TcpGameServer.h"

#include "foundation/core/Log.h"
#include "net/transport/FrameConnection.h"
#include "rules/protocol/SerializationUtils.h"
#include "server/network/ClientRequest.h"
#include "rules/board/Board.h"
#include "server/registry/GameInstance.h"

#include <boost/core/demangle.hpp>

#include <algorithm>
#include <typeinfo>

namespace qel {

using namespace GameDataSerialization;

std::shared_ptr<TcpGameServer> TcpGameServer::Create(boost::asio::any_io_executor io, ClockService& clock, Options options)
{
    return std::shared_ptr<TcpGameServer>(new TcpGameServer(std::move(io), clock, std::move(options)));
}

// The base reads options.network before the rest is moved away, as bases are initialised before
// members. The verifier and the monitoring read the member _options, not the emptied parameter, so
// _options has to be declared ahead of them in the class.
TcpGameServer::TcpGameServer(boost::asio::any_io_executor io, ClockService& clock, Options options)
    : TcpServerMy<GameClientData>(io, options.network),
      _io(io),
      _clock(clock),
      _options(std::move(options)),
      _verifier(_options.joinSecret),
      _monitoring(io, _options.monitoring)
{
    // Both handlers capture a bare this, so neither may run once the server is destroyed.
    OnClientDisconnected = [this](const std::shared_ptr<GameClientData>& client) { HandleClientDisconnected(client); };
    MessageHandler = [this](const std::shared_ptr<GameClientData>& client, const std::string& command, Payload payload) {
        ProcessServerMessage(client, command, payload);
    };
}

TcpGameServer::~TcpGameServer() = default;

void TcpGameServer::Log(const std::string& msg, int level)
{
    if (!IsLogged(level))
        return;
    switch (level) {
    case INFO: Log::Info(msg); break;
    case TRACE: Log::Trace(msg); break;
    // ERROR lines report refused or misbehaving peers and failed matches, which the server
    // survives, so they are written as warnings.
    case ERROR: Log::Warning(msg); break;
    default: break;
    }
}

void TcpGameServer::RegisterListener(std::shared_ptr<IMatchListener> listener)
{
    if (!listener)
        return;
    // typeid on a reference to a polymorphic object gives its dynamic type, so the log names the
    // implementation and not the interface. It has to be read before the pointer is moved into the
    // list.
    const IMatchListener& registered = *listener;
    Log("Registering listener " + boost::core::demangle(typeid(registered).name()), TRACE);
    std::lock_guard lock(_listenersMutex);
    _listeners.push_back(std::move(listener));
}

// Null for an empty id or one that is not registered. The returned pointer keeps the connection
// object alive after the lock is released, though the table may name another connection by then.
std::shared_ptr<GameClientData> TcpGameServer::GetFromPlayerId(const std::string& id) const
{
    if (id.empty())
        return nullptr;
    std::lock_guard lock(_playersMutex);
    const auto it = _id2ClientData.find(id);
    return it == _id2ClientData.end() ? nullptr : it->second;
}

// Decodes only the join; other client commands are passed on to the match as raw bytes. A command
// that is not a client command is refused before a join and merely reported to the monitoring
// after one.
void TcpGameServer::ProcessServerMessage(const std::shared_ptr<GameClientData>& client, const std::string& command,
                                         Payload payload)
{
    if (IsLogged(INFO))
        Log("ProcessServerMessage " + ServerMessage::Printable(command), INFO);
    if (command == CMD_JOIN_GAME) {
        ClientRequest request = ClientRequest::Decode(command, payload);
        if (!request) {
            Log("JOIN GAME refused for connection " + std::to_string(client->ID) + ": " + request.error, ERROR);
            DisconnectClient(client);
            return;
        }
        HandleJoinGame(client, std::get<PlayerJoinData>(std::move(*request.record)));
    } else if (ClientRequest::IsClientCommand(command)) {
        // Taken once and held, so the match stays alive through the call even if the connection is
        // unbound meanwhile.
        const std::shared_ptr<GameInstance> instance = client->Instance();
        if (!instance) {
            Log("ProcessServerMessage: \"" + command + "\" from connection " + std::to_string(client->ID) +
                    " that has not joined a match; refused",
                ERROR);
            return;
        }
        HandleMove(client, instance, command, std::vector<std::uint8_t>(payload.begin(), payload.end()));
        return;
    } else if (!client->Instance()) {
        Log("ProcessServerMessage: unknown command from connection " + std::to_string(client->ID) +
                " that has not joined a match; refused",
            ERROR);
        return;
    }
    // Reached after a decoded join, refused or not, and after an unknown command from a joined
    // connection. Moves return earlier because HandleMove reports them itself.
    ReportToMonitoringService(client->PlayerId());
}

// The short way for moves, past the handler strand. False leaves the frame whole for
// ProcessServerMessage; true means it was consumed here, even when HandleMove dropped it.
bool TcpGameServer::TryHandleDirectly(const std::shared_ptr<ClientData>& base, ServerMessage& frame)
{
    if (frame.Command == CMD_JOIN_GAME || !ClientRequest::IsClientCommand(frame.Command))
        return false;
    // The cast is unchecked: it relies on every connection of this server being a GameClientData.
    auto client = std::static_pointer_cast<GameClientData>(base);
    // A connection being removed leaves its last frames to the handler strand, which drops them.
    if (!client->DirectMoves() || !client->Client || !client->Client->IsOpen())
        return false;
    auto instance = client->Instance();
    if (!instance)
        return false;
    if (IsLogged(INFO))
        Log("ProcessServerMessage " + ServerMessage::Printable(frame.Command), INFO);
    std::vector<std::uint8_t> payload;
    // This empties the frame, so no path after it may return false. A frame without data becomes
    // an empty payload.
    if (frame.Data)
        payload = std::move(*frame.Data);
    HandleMove(client, instance, frame.Command, std::move(payload));
    return true;
}

// Hands one command to the match's inbox. A refusal by EnqueueFrame means the inbox takes no more
// from this player, and the connection is dropped instead of the single frame. Only accepted moves
// are reported to the monitoring.
void TcpGameServer::HandleMove(const std::shared_ptr<GameClientData>& client, const std::shared_ptr<GameInstance>& instance,
                               const std::string& command, std::vector<std::uint8_t> payload)
{
    const std::string playerId = client->PlayerId();
    // A connection already closed (dropped, replaced) gives its match no more work.
    if (client->Client && !client->Client->IsOpen())
        return;
    if (!instance->EnqueueFrame(client, playerId, command, std::move(payload))) {
        // Written once per connection, however many frames race with the drop.
        if (!client->floodReported.exchange(true))
            Log("ProcessServerMessage: " + playerId + " sends faster than its match can take; disconnected", ERROR);
        DropClient(client);
        return;
    }
    ReportToMonitoringService(playerId);
}

void TcpGameServer::ReportToMonitoringService(const std::string& playerId)
{
    _monitoring.NotifySingleRequest(playerId);
}

// The order of the steps matters. The token is verified before any table is touched, since
// registering a player id throws out the connection that held it. After that come registration,
// binding, the queued join, and last the permission for direct moves.
void TcpGameServer::HandleJoinGame(const std::shared_ptr<GameClientData>& client, PlayerJoinData record)
{
    // A second join is refused but the connection stays, so a repeated join does not cost a player
    // the running match.
    if (client->Instance()) {
        Log("JOIN GAME refused: connection " + std::to_string(client->ID) + " has already joined", ERROR);
        return;
    }
    if (_shuttingDown.load()) {
        Log("JOIN GAME refused for connection " + std::to_string(client->ID) + ": the server is stopping", TRACE);
        DisconnectClient(client);
        return;
    }
    // Both limits are inclusive. They are checked before any hashing, and the log line gives sizes
    // only, never the oversized texts.
    if (record.playerId.size() > MAX_PLAYER_ID_BYTES || record.token.size() > MAX_JOIN_TOKEN_BYTES) {
        Log("JOIN GAME refused for connection " + std::to_string(client->ID) + ": a player id of " +
                std::to_string(record.playerId.size()) + " bytes or a token of " + std::to_string(record.token.size()) +
                " bytes (at most " + std::to_string(MAX_PLAYER_ID_BYTES) + " and " +
                std::to_string(MAX_JOIN_TOKEN_BYTES) + ")",
            ERROR);
        DisconnectClient(client);
        return;
    }
    // Kept apart because record.token is replaced by the match token further down, while the match
    // is given both.
    const std::string joinToken = record.token;
    const std::optional<std::string> matchToken = _verifier.Confirm(joinToken, record.playerId);
    if (!matchToken) {
        // Neither the player id nor the token goes to the log: the check failed, they are the peer's word.
        Log("JOIN GAME refused for connection " + std::to_string(client->ID) +
                (record.playerId.empty() ? ": no player id" : ": not confirmed"),
            ERROR);
        DisconnectClient(client);
        return;
    }
    const std::string& token = *matchToken;
    const std::string prefix = "JOIN GAME player = " + record.playerId + " token = " + token;

    // A finished match is no longer among the live ones, so without this lookup a returning player
    // would start it anew under the same token. It comes before the registration, so this short
    // visit leaves an older connection of the player alone.
    if (const auto result = _completedGames.FindResult(token)) {
        Log(prefix + " but game is completed", TRACE);
        DispatchMessageTo(client, CMD_GAME_COMPLETE, SerializationUtils::Serialize(result->CompleteData));
        DisconnectClient(client);
        return;
    }

    if (const auto older = GetFromPlayerId(record.playerId); older && older != client) {
        Log(prefix + " disconnecting older client", TRACE);
        // The older connection leaves its match now, so the match learns of it before this join;
        // its own disconnection report later finds it unbound.
        if (const auto olderInstance = older->Unbind())
            olderInstance->EnqueueDisconnect(record.playerId);
        DisconnectClient(older);
    }
    {
        // Overwrites the older connection's entry. When that connection's own cleanup runs later,
        // DropRegistration sees another client under the id and leaves this entry in place.
        std::lock_guard lock(_playersMutex);
        _id2ClientData[record.playerId] = client;
    }
    MarkJoined(client);

    std::shared_ptr<GameInstance> instance;
    {
        std::lock_guard lock(_gamesMutex);
        if (const auto it = _token2Game.find(token); it != _token2Game.end())
            instance = it->second;
    }
    const bool found = instance != nullptr;
    if (!instance)
        instance = CreateServerGame(token);
    if (!instance) {
        // The stop began after the check above: the shutdown's list of matches to end is made.
        Log("JOIN GAME refused for connection " + std::to_string(client->ID) + ": the server is stopping", TRACE);
        // The player was registered above but not yet bound to a match, so the registration is all
        // there is to take back.
        DropRegistration(record.playerId, client);
        DisconnectClient(client);
        return;
    }
    Log(prefix + (found ? " instance found" : " new instance"), TRACE);
    // From here on Instance() yields the match, so a disconnection can reach it and a second join
    // is refused.
    client->Bind(record.playerId, instance);
    record.token = token;
    instance->EnqueueJoin(std::move(record), joinToken);
    // Only now may its moves skip the handler strand: they land behind the join in the inbox.
    client->AllowDirectMoves();
}

// Null once the server is stopping. The match is built before the lock is taken, to hold the lock
// briefly, and is discarded if the stop came first; its index is then used up, so the numbers can
// have gaps.
std::shared_ptr<GameInstance> TcpGameServer::CreateServerGame(const std::string& token)
{
    const std::int64_t index = ++_matchIndex;
    auto instance = std::make_shared<GameInstance>(*this, _clock, _io, token, index);
    std::lock_guard lock(_gamesMutex);
    // Checked again under the lock BeginShutdown takes its list of matches under: a match is
    // either on that list and ended, or never made.
    if (_shuttingDown.load())
        return nullptr;
    _token2Game.emplace(token, instance);
    return instance;
}

// A connection that never joined has no player id and nothing to undo. For one replaced by a newer
// connection, Unbind gives no match and DropRegistration finds the newer client, so neither step
// disturbs the player's new session.
void TcpGameServer::HandleClientDisconnected(const std::shared_ptr<GameClientData>& client)
{
    const std::string playerId = client->PlayerId();
    Log("HandleClientDisconnected " + playerId, TRACE);
    if (playerId.empty())
        return;
    if (const auto instance = client->Unbind())
        instance->EnqueueDisconnect(playerId);
    DropRegistration(playerId, client);
}

// Erases the entry only while it still names this client. If connection 5 was replaced by
// connection 8 under the same id, the late cleanup of 5 changes nothing.
void TcpGameServer::DropRegistration(const std::string& playerId, const std::shared_ptr<GameClientData>& client)
{
    std::lock_guard lock(_playersMutex);
    if (const auto it = _id2ClientData.find(playerId); it != _id2ClientData.end() && it->second == client)
        _id2ClientData.erase(it);
}

// Compares the address as well as the token, so a match can remove no entry but its own. The erase
// may release the last reference to the match, so the instance is not used after it.
void TcpGameServer::RemoveGame(const GameInstance& instance)
{
    std::lock_guard lock(_gamesMutex);
    if (const auto it = _token2Game.find(instance.Token()); it != _token2Game.end() && it->second.get() == &instance)
        _token2Game.erase(it);
}

// The listeners are copied under the lock and called without it, so a listener may register
// another one without a deadlock. One added during the calls hears of the next event.
void TcpGameServer::NotifyMatchStart(const SrvGameStartData& data)
{
    std::vector<std::shared_ptr<IMatchListener>> listeners;
    {
        std::lock_guard lock(_listenersMutex);
        listeners = _listeners;
    }
    for (const auto& listener : listeners)
        listener->MatchStart(data);
}

// Calls the listeners outside the lock, as NotifyMatchStart does. The reason and the kind of
// record have to agree: Error goes with a SrvGameErrorCompleteData.
void TcpGameServer::NotifyMatchEnd(GameCompleteReason reason, const IMatchListener::EndRecord& data)
{
    std::vector<std::shared_ptr<IMatchListener>> listeners;
    {
        std::lock_guard lock(_listenersMutex);
        listeners = _listeners;
    }
    for (const auto& listener : listeners)
        listener->MatchEnd(reason, data);
}

void TcpGameServer::AddPingQueueTime(std::int64_t ticks)
{
    _totalQueuePingTime += ticks;
    ++_totalQueuePingRequest;
}

// Takes over what an earlier run left behind. Tokens in failedBefore get a stored result, so their
// returning players are told of the end; those in tokens are only reported to the listeners. An
// unfinished match therefore has to be in both lists, as it is in the journal's Recovery.
// Listeners must be registered before this call, or they miss the reports.
void TcpGameServer::RecoverUnfinished(const std::vector<std::string>& failedBefore,
                                      const std::vector<std::string>& tokens,
                                      const std::vector<std::pair<std::string, std::string>>& players)
{
    GameCompleteData ended("", GameCompleteReason::Error);
    ended.id = -1;
    // A result already stored is kept, which also makes a token listed twice harmless.
    for (const auto& token : failedBefore)
        if (!_completedGames.FindResult(token))
            _completedGames.AddResult(GameResult{token, ended});
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        SrvGameErrorCompleteData failed;
        failed.token = tokens[i];
        // players runs parallel to tokens; a match beyond its end is reported without player ids.
        if (i < players.size()) {
            failed.p1 = players[i].first;
            failed.p2 = players[i].second;
        }
        failed.error = "the battle server ended before the match did";
        Log("Server: match " + ServerMessage::Printable(tokens[i]) + " of an earlier run never ended; reported failed",
            ERROR);
        NotifyMatchEnd(GameCompleteReason::Error, failed);
    }
}

// Returns how many live matches were told to end; a repeated call returns 0 and does nothing. The
// flag has to be set before the list is made, because CreateServerGame relies on seeing it once
// the list exists.
std::size_t TcpGameServer::BeginShutdown(const std::string& reason)
{
    if (_shuttingDown.exchange(true))
        return 0;
    StopAccepting();
    std::vector<std::shared_ptr<GameInstance>> games;
    {
        std::lock_guard lock(_gamesMutex);
        for (const auto& [token, instance] : _token2Game)
            games.push_back(instance);
        // These references keep the matches alive after they leave the table, so
        // MatchesStillEnding can go on asking them.
        _endedByShutdown = games;
    }
    // Kill is called without _gamesMutex, which RemoveGame needs when a match leaves the table.
    for (const auto& game : games)
        game->Kill(reason);
    Log("Server: stopping; " + std::to_string(games.size()) + " live matches end", TRACE);
    return games.size();
}

// Counts the matches on the shutdown's list whose end is not yet reported. The list is empty
// before BeginShutdown, so 0 means that all is done only after that call.
std::size_t TcpGameServer::MatchesStillEnding() const
{
    std::lock_guard lock(_gamesMutex);
    return static_cast<std::size_t>(std::count_if(_endedByShutdown.begin(), _endedByShutdown.end(),
                                                  [](const auto& game) { return !game->Reported(); }));
}

// Completed matches are looked up first, so a token whose result is stored is not answered as
// unknown. "OK" says that the kill was passed to the match, not that its end has been reported.
std::string TcpGameServer::KillGame(const std::string& token)
{
    if (_completedGames.FindResult(token))
        return "Already Completed";
    std::shared_ptr<GameInstance> instance;
    {
        std::lock_guard lock(_gamesMutex);
        if (const auto it = _token2Game.find(token); it != _token2Game.end())
            instance = it->second;
    }
    if (!instance)
        return "Game Not Found";
    instance->Kill();
    return "OK";
}

std::string TcpGameServer::DebugGetStat()
{
    std::size_t matches = 0;
    std::size_t inboxes = 0;
    std::size_t queues = 0;
    {
        std::lock_guard lock(_gamesMutex);
        matches = _token2Game.size();
        // InboxLength and QueueLength run under _gamesMutex here, so neither may call back into
        // anything that takes it.
        for (const auto& [token, instance] : _token2Game) {
            inboxes += instance->InboxLength();
            queues += instance->QueueLength();
        }
    }
    const std::int64_t pings = _totalQueuePingRequest.load();
    // 10000 ticks make a millisecond: 300000 ticks over 2 pings give 300000 / 20000 = 15. The
    // division drops fractions, and -1 stands for no pings yet.
    const std::int64_t avg = pings == 0 ? -1 : _totalQueuePingTime.load() / (pings * 10000);
    return "Matches = " + std::to_string(matches) + ", Players = " + std::to_string(ConnectedCount()) +
           ", SrvQueue = " + std::to_string(inboxes) + ", Qall = " + std::to_string(queues) +
           ", AvgQTime = " + std::to_string(avg) + "ms";
}

// One line per live match, in table order. The matches are copied out first so that DebugLine runs
// without the lock; a match that gives no line is left out.
std::string TcpGameServer::DebugGetGameList()
{
    std::vector<std::shared_ptr<GameInstance>> games;
    {
        std::lock_guard lock(_gamesMutex);
        for (const auto& [token, instance] : _token2Game)
            games.push_back(instance);
    }
    std::string text;
    for (const auto& game : games)
        if (auto line = game->DebugLine())
            text += *line + "\n";
    return text;
}

void TcpGameServer::DebugPrintStats()
{
    Log(DebugGetStat(), TRACE);
}

}  // namespace qel
