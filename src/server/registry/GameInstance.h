#pragma once

// Threads: a match runs on its own strand of the server's thread pool: every pass of the
// ServerGame, every listener call and the completion run there, one at a time, and no thread is
// held while the match waits. The server's handler strand (joins, disconnections) and the
// readers of its joined connections (moves) feed the match through its inbox (EnqueueJoin,
// EnqueueFrame, EnqueueDisconnect), each connection's frames in their order; Kill may come from the admin pages; the
// match's own timers reach it through ServerGame's queue, which wakes the strand
// (OnActionQueued). Locks: _inboxMutex and _summaryMutex are leaves.

#include "rules/protocol/GameDataSerialization.h"
#include "server/match/ServerGame.h"
#include "server/testhost/IMatchObserver.h"

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/strand.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qel {

class ClockService;
class TcpGameServer;
struct GameClientData;

// One live match of the battle server: its ServerGame, its token and number, and the frames of
// its two players on their way in. It turns the match's messages into battle frames for the
// seats' current connections and completes the match (result cached, players told and
// disconnected, listeners told).
//
// The inbox is bounded per connection: a connection with more than the server's limit of frames
// waiting is disconnected as a flooder; the match goes on by its disconnect rules.
//
// Ownership: shared by the registry (until completion), the connections bound to it and the
// work posted to its strand. The server outlives every match.
class GameInstance final : public IServerGameListener, public std::enable_shared_from_this<GameInstance> {
public:
    GameInstance(TcpGameServer& server, ClockService& clock, boost::asio::any_io_executor io, std::string token,
                 std::int64_t matchIndex);
    ~GameInstance() override;

    const std::string& Token() const { return _token; }
    std::int64_t MatchIndex() const { return _matchIndex; }

    // Any thread (the handler strand, a connection's reader). `joinToken` is the token the player presented (what its "matchready"
    // carries back, so a reconnecting client presents it again).
    void EnqueueJoin(GameDataSerialization::PlayerJoinData record, std::string joinToken);
    // False when the connection has too many frames waiting (the caller drops it).
    bool EnqueueFrame(const std::shared_ptr<GameClientData>& client, const std::string& playerId, std::string command,
                      std::vector<std::uint8_t> payload);
    void EnqueueDisconnect(const std::string& playerId);

    // Any thread: the match fails (with `reason`) as soon as its strand runs, which this wakes.
    void Kill(std::string reason = "Game is killled");
    bool IsKilled() const { return _cancelGame.load(); }
    // Any thread (statistics): actions waiting in the ServerGame, frames waiting in the inbox.
    std::size_t QueueLength() const { return _game.QueueLength(); }
    std::size_t InboxLength() const { return _inboxLength.load(); }
    bool Completed() const { return _finished.load(); }
    // The completion is over: the listeners have been told of the end.
    bool Reported() const { return _reported.load(); }
    // Any thread: the "/games" line, none while the match has no board or is over.
    std::optional<std::string> DebugLine() const;
    // Strand only (or once the strand is idle): the join tokens held, one per seated player id.
    std::size_t JoinTokenCount() const { return _joinTokens.size(); }

    // IServerGameListener (strand; Log and OnActionQueued from any thread).
    void SendToSeat(int seat, const ServerGameMessage& message) override;
    void OnMatchReady() override;
    void OnPlayersReady() override;
    void OnMatchStarted() override;
    void OnMatchContinue(int seat) override;
    void OnMatchCompleted() override;
    void OnJoinRefused(const std::string& playerId) override;
    void OnMoveProcessed(int senderSeat, const ServerGameMessage& message) override;
    void OnActionQueued() override;
    void Log(const std::string& text, int level) override;
    bool IsLogged(int level) const override;

private:
    struct JoinItem {
        GameDataSerialization::PlayerJoinData record;
        std::string joinToken;
    };
    struct FrameItem {
        std::shared_ptr<GameClientData> client;
        std::string playerId;
        std::string command;
        std::vector<std::uint8_t> payload;
    };
    struct DisconnectItem {
        std::string playerId;
    };
    using InboxItem = std::variant<JoinItem, FrameItem, DisconnectItem>;

    void Push(InboxItem item);
    void Schedule();
    void Drive();
    bool HasWork() const;
    // Hands every waiting inbox item to the ServerGame, in arrival order.
    void MoveInbox();
    void Feed(InboxItem& item);
    void Fail(const std::string& text);
    void CompleteGame(const std::string& error);
    void SendFrame(int seat, const char* command, const std::vector<std::uint8_t>& payload);
    void SendMatchReady(int seat, std::optional<std::int32_t> id);
    void UpdateSummary();
    std::shared_ptr<GameClientData> SeatClient(int seat);

    TcpGameServer& _server;
    ClockService& _clock;
    boost::asio::strand<boost::asio::any_io_executor> _strand;
    const std::string _token;
    const std::int64_t _matchIndex;
    // Strand only; declared before the match so that it outlives the board it follows.
    std::unique_ptr<IMatchObserver> _observer;
    ServerGame _game;  // strand only (its entry operations: strand too, through the inbox)
    std::atomic<bool> _cancelGame{false};
    std::string _killReason;  // guarded by _inboxMutex; set before _cancelGame
    bool _journaled = false;  // strand only: the start is in the server's journal
    std::atomic<bool> _scheduled{false};
    std::atomic<bool> _finished{false};
    std::atomic<bool> _reported{false};

    // Strand only: player id -> presented token, kept only for the ids that hold a seat (a refused
    // join's token goes with it), so at most two whatever the joiners send.
    std::map<std::string, std::string> _joinTokens;

    mutable std::mutex _inboxMutex;
    std::deque<InboxItem> _inbox;  // guarded by _inboxMutex
    std::atomic<std::size_t> _inboxLength{0};

    struct Summary {
        bool hasBoard = false;
        std::string ids[2];
        std::string states[2];
        int turn = 0;
        std::optional<std::chrono::steady_clock::time_point> startedAt;
    };
    mutable std::mutex _summaryMutex;
    Summary _summary;  // guarded by _summaryMutex: written after every pass
};

}  // namespace qel
