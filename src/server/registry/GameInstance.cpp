/*
 * Runs one match as a chain of passes on its strand. Other threads put joins, frames and
 * disconnections in the inbox or set the kill flag, then call Schedule, which posts Drive; Drive
 * feeds the inbox to the ServerGame and processes its queue. The game answers through the listener
 * methods, which turn its messages into frames for the seats' connections. A normal end, a kill
 * and an exception in a pass all lead to CompleteGame, where _finished is set under _inboxMutex so
 * that Push and the final inbox sweep agree on who handles a late item.
 */
#include "server/registry/GameInstance.h"

#include "foundation/core/ExceptionText.h"
#include "foundation/json/JsonRecord.h"
#include "rules/board/Board.h"
#include "rules/board/Turn.h"
#include "rules/protocol/SerializationUtils.h"
#include "server/network/ClientRequest.h"
#include "server/registry/GameClientData.h"
#include "server/registry/MatchJournal.h"
#include "server/registry/TcpGameServer.h"

#include <boost/asio/post.hpp>

#include <exception>

namespace qel {

using namespace GameDataSerialization;

namespace {

// Passes one strand run takes before it lets other matches of the pool run.
constexpr int PASSES_PER_RUN = 32;

const char* CommandOf(ServerGameMessage::Kind kind)
{
    using Kind = ServerGameMessage::Kind;
    switch (kind) {
    case Kind::Ready: return TcpGameServer::CMD_READY;
    case Kind::TurnEnd: return TcpGameServer::CMD_ENDTURN;
    case Kind::Card: return TcpGameServer::CMD_CARD;
    case Kind::Mulligan: return TcpGameServer::CMD_MULLIGAN;
    case Kind::MulliganEnd: return TcpGameServer::CMD_MULLIGAN_END;
    case Kind::Surrender: return TcpGameServer::CMD_SURRENDER;
    case Kind::Ping: return TcpGameServer::CMD_PING;
    case Kind::UserMessage: return TcpGameServer::CMD_USER_MESSAGE;
    }
    // Reached for a value outside the enumerators; the switch has no default case, so compilers
    // can warn when a new kind is left out.
    return TcpGameServer::CMD_SRV_ERROR;
}

const char* StateName(ServerGame::PlayerStateEnum state)
{
    switch (state) {
    case ServerGame::PlayerStateEnum::None: return "None";
    case ServerGame::PlayerStateEnum::Join: return "Join";
    case ServerGame::PlayerStateEnum::Ready: return "Ready";
    }
    return "None";
}

}  // namespace

// The game gets this object as its listener while it is still being built, so the members its
// callbacks use, such as _server, must be initialised before _game. No shared_ptr owns the object
// yet, so a Schedule call made during construction posts nothing.
GameInstance::GameInstance(TcpGameServer& server, ClockService& clock, boost::asio::any_io_executor io,
                           std::string token, std::int64_t matchIndex)
    : _server(server),
      _clock(clock),
      _strand(boost::asio::make_strand(io)),
      _token(std::move(token)),
      _matchIndex(matchIndex),
      _observer(server.MakeMatchObserver(matchIndex)),
      _game(*this, clock, server.DisconnectPacing())
{
    Log("GameInstance: Play token = " + _token + ", matchIndex = " + std::to_string(_matchIndex), 1);
    _game.SetBoardName("Board-" + std::to_string(_matchIndex));
}

GameInstance::~GameInstance() = default;

// ---- the way in ---------------------------------------------------------------------------

void GameInstance::Push(InboxItem item)
{
    bool taken = false;
    {
        // _finished is tested under the lock that CompleteGame holds when setting it. An item is
        // therefore either queued in time for the final sweep there or turned away below; none can
        // slip in behind the sweep.
        std::lock_guard lock(_inboxMutex);
        if (!_finished.load()) {
            _inbox.push_back(std::move(item));
            _inboxLength = _inbox.size();
            taken = true;
        }
    }
    if (taken) {
        Schedule();
        return;
    }
    // The match completed meanwhile: the connection that raced with the end learns it by
    // joining again (the result is cached by now).
    if (const auto* frame = std::get_if<FrameItem>(&item)) {
        // Takes back the count added by EnqueueFrame, since this frame will never reach Feed.
        frame->client->pendingActions.fetch_sub(1);
        _server.DisconnectClient(frame->client);
    } else if (const auto* join = std::get_if<JoinItem>(&item)) {
        // The join carries no connection, so it is looked up by player id; the binding check
        // spares a connection that has since joined another match.
        if (const auto client = _server.GetFromPlayerId(join->record.playerId); client && client->IsBoundTo(this))
            _server.DisconnectClient(client);
    }
}

void GameInstance::EnqueueJoin(PlayerJoinData record, std::string joinToken)
{
    Push(JoinItem{std::move(record), std::move(joinToken)});
}

bool GameInstance::EnqueueFrame(const std::shared_ptr<GameClientData>& client, const std::string& playerId,
                                std::string command, std::vector<std::uint8_t> payload)
{
    // fetch_add returns the count before this frame. With a limit of 2, the first two waiting
    // frames see 0 and 1 and pass; a third sees 2, takes its own count back and is refused.
    // Counting first keeps the limit exact when several threads enqueue at once.
    if (client->pendingActions.fetch_add(1) >= static_cast<int>(_server.MaxPendingActionsPerClient())) {
        client->pendingActions.fetch_sub(1);
        return false;
    }
    Push(FrameItem{client, playerId, std::move(command), std::move(payload)});
    return true;
}

void GameInstance::EnqueueDisconnect(const std::string& playerId)
{
    // An empty id means the connection never joined, so the match has no player to disconnect.
    if (!playerId.empty())
        Push(DisconnectItem{playerId});
}

// The first non-empty reason wins over later calls. It is stored before _cancelGame is raised, so
// when Drive sees the flag it also finds the reason.
void GameInstance::Kill(std::string reason)
{
    {
        std::lock_guard lock(_inboxMutex);
        if (_killReason.empty())
            _killReason = std::move(reason);
    }
    _cancelGame = true;
    Schedule();
}

// Wakes the strand for actions that did not come through the inbox, such as those of the match's
// timers.
void GameInstance::OnActionQueued()
{
    Schedule();
}

void GameInstance::Schedule()
{
    // The flag lets at most one Drive be posted or running at a time; callers that find it set
    // rely on the check Drive makes at its end.
    if (_scheduled.exchange(true))
        return;
    // Work posted to the strand holds the match alive; a match being destroyed is not woken.
    if (auto self = weak_from_this().lock())
        boost::asio::post(_strand, [self = std::move(self)] { self->Drive(); });
    else
        _scheduled = false;
}

bool GameInstance::HasWork() const
{
    return _cancelGame.load() || _game.QueueLength() > 0 || _inboxLength.load() > 0;
}

// ---- the strand ---------------------------------------------------------------------------

void GameInstance::Drive()
{
    // The pass limit keeps a busy match from holding a pool thread: after 32 passes, the remaining
    // work is posted again behind whatever else is waiting.
    for (int pass = 0; pass < PASSES_PER_RUN && !_finished.load(); ++pass) {
        if (_cancelGame.load()) {
            std::string reason;
            {
                std::lock_guard lock(_inboxMutex);
                reason = _killReason;
            }
            Fail(reason);
            break;
        }
        // Frames go into the match only when it has nothing of its own pending, so its queue
        // stays as bounded as the inbox.
        if (_game.QueueLength() == 0)
            MoveInbox();
        // Still empty after the inbox was moved, so the match is idle and gives its thread back
        // until the next Schedule.
        if (_game.QueueLength() == 0)
            break;
        // An exception from the rules ends this match alone; it must not escape into the thread
        // pool that other matches share.
        try {
            _game.ProcessQueue();
        } catch (const std::exception& e) {
            Fail(ExceptionText(e));
            break;
        } catch (...) {
            Fail("unknown failure");
            break;
        }
        // Refreshed before the completion check, so the statistics reflect the pass that has just
        // run.
        UpdateSummary();
        if (_game.Completed()) {
            CompleteGame("");
            break;
        }
    }
    // The flag must be cleared before HasWork is asked. An item that arrived after the loop's last
    // look found the flag set and posted nothing, so this check is what picks it up; in the
    // reverse order it could wait until some later event.
    _scheduled = false;
    if (!_finished.load() && HasWork())
        Schedule();
}

void GameInstance::MoveInbox()
{
    std::deque<InboxItem> items;
    {
        // The items are swapped out so that the lock is not held while the game handles them, and
        // connection readers can go on pushing.
        std::lock_guard lock(_inboxMutex);
        items.swap(_inbox);
        _inboxLength = 0;
    }
    for (auto& item : items)
        Feed(item);
}

void GameInstance::Feed(InboxItem& item)
{
    if (auto* join = std::get_if<JoinItem>(&item)) {
        // Stored before the game sees the join, so SendMatchReady can find it and OnJoinRefused
        // can erase it. A player joining again replaces the earlier token.
        _joinTokens[join->record.playerId] = join->joinToken;
        _game.JoinPlayer(join->record);
        return;
    }
    if (auto* disconnect = std::get_if<DisconnectItem>(&item)) {
        NetRequestData record;
        record.playerId = disconnect->playerId;
        _game.Disconnect(record);
        return;
    }
    auto& frame = std::get<FrameItem>(item);
    // Balances the count from EnqueueFrame before any early return; otherwise dropped or
    // undecodable frames would use up the connection's limit for good.
    frame.client->pendingActions.fetch_sub(1);
    // A flooder's backlog is not worth an answer: it was dropped for sending it.
    if (frame.client->Dropped.load())
        return;
    // A frame that cannot be decoded is logged and skipped; it ends neither the match nor the
    // connection.
    ClientRequest request = ClientRequest::Decode(frame.command, frame.payload);
    if (!request) {
        Log("ProcessServerMessage: " + request.error + " from " + frame.playerId + "; refused", 2);
        return;
    }
    std::visit(
        [&](auto& record) {
            using T = std::decay_t<decltype(record)>;
            record.playerId = frame.playerId;  // the connection's player, whatever the record says
            if constexpr (std::is_same_v<T, PlayerReadyData>)
                _game.PlayerReady(record);
            else if constexpr (std::is_same_v<T, TurnEndData>)
                _game.TurnEnd(record);
            else if constexpr (std::is_same_v<T, CardPlayData>)
                _game.PlayCard(record);
            else if constexpr (std::is_same_v<T, MulliganData>)
                _game.Mulligan(record);
            else if constexpr (std::is_same_v<T, SurrenderData>)
                _game.Surrender(record);
            else if constexpr (std::is_same_v<T, PingData>)
                _game.Ping(record);
            else if constexpr (std::is_same_v<T, UserMessageData>)
                _game.UserMessage(record);
            else
                Log("ProcessServerMessage: a second \"joingame\" inside the match from " + frame.playerId, 2);
        },
        *request.record);
}

// The error frames go out first because CompleteGame disconnects both seats.
void GameInstance::Fail(const std::string& text)
{
    Log("GameInstance exception: " + text, 1);
    SendFrame(0, TcpGameServer::CMD_SRV_ERROR, {});
    SendFrame(1, TcpGameServer::CMD_SRV_ERROR, {});
    CompleteGame(text);
}

// Strand only. The order of steps matters: cache the result, close the inbox, leave the registry,
// tell the seats, disconnect them, sweep late items, then tell the listeners.
void GameInstance::CompleteGame(const std::string& error)
{
    try {
        Log("GameInstance: Play Finished " + error, 1);
        const std::string p1 = _game.GetPlayerState(0).Id;
        const std::string p2 = _game.GetPlayerState(1).Id;
        // Error stands unless the game yields a completion record. Without error text the game is
        // asked for one; if it has none, the match is reported as failed with both player ids.
        GameCompleteReason reason = GameCompleteReason::Error;
        GameCompleteData frameRecord;
        IMatchListener::EndRecord report;
        if (const auto complete = error.empty() ? _game.BuildGameCompleteData(_token) : std::nullopt) {
            // A reason text that does not map to a known value is taken as Disconnect.
            reason = GameCompleteReasonFromString(complete->reason, GameCompleteReason::Disconnect);
            frameRecord = GameCompleteData(complete->winner, reason);
            report = *complete;
            if (_observer && _game.GetBoard())
                _observer->Completed(*complete);
        } else {
            SrvGameErrorCompleteData failed;
            failed.token = _token;
            failed.p1 = p1;
            failed.p2 = p2;
            failed.error = error;
            report = failed;
            frameRecord = GameCompleteData("", GameCompleteReason::Error);
        }
        frameRecord.id = -1;
        // Cached before the match leaves the registry, so a join in between finds the result.
        _server.Results().AddResult(GameResult{_token, frameRecord});
        {
            std::lock_guard lock(_inboxMutex);
            // From here Push refuses new items, so the inbox can only shrink.
            _finished = true;
        }
        // The registry gives up its share here; the handler posted by Schedule still holds one, so
        // the object stays alive for the rest of this method.
        _server.RemoveGame(*this);
        const auto payload = SerializationUtils::Serialize(frameRecord);
        // Sent before the disconnect below, since SendFrame needs the seat's connection to be
        // still registered and bound to this match.
        SendFrame(0, TcpGameServer::CMD_GAME_COMPLETE, payload);
        SendFrame(1, TcpGameServer::CMD_GAME_COMPLETE, payload);
        for (int seat = 0; seat < 2; ++seat)
            if (const auto client = SeatClient(seat))
                _server.DisconnectClient(client);
        // Whatever still waits in the inbox raced with the end: those connections are closed and
        // learn the result when they join again.
        std::deque<InboxItem> late;
        {
            std::lock_guard lock(_inboxMutex);
            late.swap(_inbox);
            _inboxLength = 0;
        }
        for (auto& item : late) {
            if (auto* frame = std::get_if<FrameItem>(&item)) {
                // Like Push for a refused frame, this returns the pending count of a frame that
                // Feed will not see.
                frame->client->pendingActions.fetch_sub(1);
                _server.DisconnectClient(frame->client);
            }
        }
        _game.Dispose();
        // With _finished already set, this clears hasBoard, so DebugLine stops listing the match.
        UpdateSummary();
        // The end is journaled only for a match whose start was offered to the journal; one that
        // failed before starting leaves no entry.
        if (_journaled && _server.Journal() && !_server.Journal()->Ended(_token))
            Log("GameInstance: the match journal could not record the end of " + _token, 2);
        _server.NotifyMatchEnd(reason, report);
    } catch (const std::exception& e) {
        // Stops Drive from running further passes when completion itself throws.
        _finished = true;
        Log(std::string("ServerGame:CompleteGame Exception :( ") + ExceptionText(e), 2);
    }
    // Also reached after a caught exception, so Reported() turns true either way.
    _reported = true;
}

// ---- the match's messages -----------------------------------------------------------------

std::shared_ptr<GameClientData> GameInstance::SeatClient(int seat)
{
    // Looks the connection up anew at each call, so a reconnected player's frames go to the
    // current connection. It yields none for an empty seat, an absent player, or a player whose
    // connection is now bound to another match.
    const std::string& id = _game.GetPlayerState(seat).Id;
    if (id.empty())
        return nullptr;
    auto client = _server.GetFromPlayerId(id);
    if (!client) {
        Log("Client missing " + id, 1);
        return nullptr;
    }
    if (!client->IsBoundTo(this))
        return nullptr;
    return client;
}

void GameInstance::SendFrame(int seat, const char* command, const std::vector<std::uint8_t>& payload)
{
    // A seat without a current connection simply misses the frame; nothing is kept for later
    // sending.
    if (const auto client = SeatClient(seat))
        _server.DispatchMessageTo(client, command, payload);
}

void GameInstance::SendToSeat(int seat, const ServerGameMessage& message)
{
    // Refused pings are left out of the queue-time statistics.
    if (message.kind == ServerGameMessage::Kind::Ping && !message.IsRefusal())
        _server.AddPingQueueTime(std::get<PingData>(message.record).queueTime);
    const auto payload = std::visit([](const auto& record) { return SerializationUtils::Serialize(record); }, message.record);
    SendFrame(seat, CommandOf(message.kind), payload);
}

// Sends back the token this player presented, or the match's own token if none is held. Without an
// id, the record keeps its default one.
void GameInstance::SendMatchReady(int seat, std::optional<std::int32_t> id)
{
    const std::string& playerId = _game.GetPlayerState(seat).Id;
    const auto token = _joinTokens.find(playerId);
    PlayerJoinData record(token == _joinTokens.end() ? _token : token->second, "");
    if (id)
        record.id = *id;
    SendFrame(seat, TcpGameServer::CMD_MATCH_READY, SerializationUtils::Serialize(record));
}

void GameInstance::OnMatchReady()
{
    SendMatchReady(0, -1);
    SendMatchReady(1, -1);
}

void GameInstance::OnPlayersReady()
{
    _game.StartMatch();
}

void GameInstance::OnMatchStarted()
{
    const std::string p1 = _game.GetPlayerState(0).Id;
    const std::string p2 = _game.GetPlayerState(1).Id;
    const auto c1 = SeatClient(0);
    const auto c2 = SeatClient(1);
    _server.WriteLine("OnMatchStarted " + p1 + " " + p2 + " " + (c1 ? c1->PlayerId() : "") + " " +
                      (c2 ? c2->PlayerId() : ""));
    {
        // Locked because DebugLine reads the start time from other threads.
        std::lock_guard lock(_summaryMutex);
        _summary.startedAt = std::chrono::steady_clock::now();
    }
    SrvGameStartData data;
    data.p1 = p1;
    data.p2 = p2;
    data.token = _token;
    // The start data is taken from seat 0 alone.
    data.gameData = JsonRecord::Serialize(_game.GetPlayerState(0).gameStartData);
    if (_observer && _game.GetBoard()) {
        _observer->BoardMade(*_game.GetBoard());
        _observer->Started(_game.FirstPlayerId());
    }
    if (auto* journal = _server.Journal()) {
        // Set before the outcome is known, so the end is still written when recording the start
        // failed.
        _journaled = true;
        if (!journal->Started(_token, p1, p2))
            Log("GameInstance: the match journal could not record the start of " + _token, 2);
    }
    _server.NotifyMatchStart(data);
}

void GameInstance::OnMatchContinue(int seat)
{
    const std::string& playerId = _game.GetPlayerState(seat).Id;
    // Tested first so that the texts are not built when the level is off.
    if (IsLogged(1)) {
        Log("OnMatchContinue " + playerId, 1);
        Log(std::string("OnMatchContinue data: ") + StateName(_game.GetPlayerState(0).State) + " " +
                StateName(_game.GetPlayerState(1).State),
            1);
    }
    // A started match has already sent the seat its state; before that, a joined match says so again.
    if (!_game.Started() && _game.IsReady())
        SendMatchReady(seat, std::nullopt);
}

// Nothing to do here: Drive sees Completed() after the pass and finishes the match then, outside
// the game's own processing.
void GameInstance::OnMatchCompleted() {}

void GameInstance::OnJoinRefused(const std::string& playerId)
{
    // Keeps the map limited to seated players, however many joins are refused.
    _joinTokens.erase(playerId);
    // The connection leaves the match first, so its close does not report a disconnection of a
    // player the match never seated.
    if (const auto client = _server.GetFromPlayerId(playerId); client && client->IsBoundTo(this)) {
        client->Unbind();
        _server.DropRegistration(playerId, client);
        _server.DisconnectClient(client);
    }
}

void GameInstance::OnMoveProcessed(int, const ServerGameMessage& message)
{
    if (_observer)
        NotifyMoveProcessed(*_observer, message);
}

void GameInstance::Log(const std::string& text, int level)
{
    _server.Log(text, level);
}

bool GameInstance::IsLogged(int level) const
{
    return _server.IsLogged(level);
}

// ---- statistics ---------------------------------------------------------------------------

void GameInstance::UpdateSummary()
{
    // Built without the lock, which is then held just for the swap. The start time is carried over
    // from the old summary because the game does not supply it; without that, every pass would
    // erase it.
    Summary summary;
    Board* board = _game.GetBoard();
    summary.hasBoard = board != nullptr && !_finished.load();
    for (int seat = 0; seat < 2; ++seat) {
        summary.ids[seat] = _game.GetPlayerState(seat).Id;
        summary.states[seat] = StateName(_game.GetPlayerState(seat).State);
    }
    summary.turn = board ? board->GetTurn().TurnNumber() : 0;
    std::lock_guard lock(_summaryMutex);
    summary.startedAt = _summary.startedAt;
    _summary = std::move(summary);
}

std::optional<std::string> GameInstance::DebugLine() const
{
    std::lock_guard lock(_summaryMutex);
    // _finished is tested as well because the last summary may predate the end of the match.
    if (!_summary.hasBoard || _finished.load())
        return std::nullopt;
    // Counts whole seconds since the start, or 0 while the match has a board but no start time.
    const auto duration = _summary.startedAt ? std::chrono::duration_cast<std::chrono::seconds>(
                                                   std::chrono::steady_clock::now() - *_summary.startedAt)
                                                   .count()
                                             : 0;
    return "Token = " + _token + " p1 = " + _summary.ids[0] + " " + _summary.states[0] + " p2 = " + _summary.ids[1] +
           " " + _summary.states[1] + " Duration = " + std::to_string(duration) + " Turn = " + std::to_string(_summary.turn);
}

}  // namespace qel
