#pragma once

// Threads: the transport's callbacks (joins, frames of connections not yet joined,
// disconnections) run on its handler strand; the moves of a joined connection go from its
// reader's strand straight to its match (TryHandleDirectly); matches run on strands of their own
// (GameInstance); KillGame and the statistics come from the admin pages and the statistics timer. Every registry map has its own mutex, a leaf: nothing is
// called while one is held.

#include "server/admin/IBattleAdmin.h"
#include "server/network/TcpServerMy.h"
#include "server/registry/CompletedGames.h"
#include "server/registry/GameClientData.h"
#include "server/registry/IMatchListener.h"
#include "server/testhost/IMatchObserver.h"
#include "server/registry/JoinVerifier.h"
#include "server/registry/UdpMonitoringService.h"

#include <boost/asio/ip/udp.hpp>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace qel {

class ClockService;
class GameInstance;
class MatchJournal;

// The battle server proper: binds each connection to the match its "joingame" names, creates a
// match for a token it has not seen, runs every match on a strand of the thread pool, turns the
// matches' messages into battle frames, completes matches (result frame, disconnection, the
// listeners) and keeps the results of the last completed matches for late clients.
//
// Peer input is refused at the edge: a join whose player id is empty or that fails the join
// check closes the connection; frames of a connection that has not joined are refused with a
// warning; a connection joins once; a second connection for a player closes the older one; a
// connection that floods its match's inbox is dropped.
class TcpGameServer final : public TcpServerMy<GameClientData>, public IBattleAdmin {
public:
    static constexpr const char* CMD_JOIN_GAME = "joingame";
    static constexpr const char* CMD_READY = "ready";
    static constexpr const char* CMD_MULLIGAN = "mulligan";
    static constexpr const char* CMD_CARD = "card";
    static constexpr const char* CMD_ENDTURN = "endturn";
    static constexpr const char* CMD_SURRENDER = "surrender";
    static constexpr const char* CMD_PING = "ping";
    static constexpr const char* CMD_USER_MESSAGE = "usermessage";
    static constexpr const char* CMD_MATCH_READY = "matchready";
    static constexpr const char* CMD_MULLIGAN_END = "endmulligan";
    static constexpr const char* CMD_GAME_COMPLETE = "gamecomplete";
    static constexpr const char* CMD_SRV_ERROR = "srverror";

    struct Options {
        TcpServerBase::Settings network;
        std::optional<std::string> joinSecret;
        std::optional<boost::asio::ip::udp::endpoint> monitoring;
        // Frames of one connection that may wait for its match; more and it is dropped.
        std::size_t maxPendingActionsPerClient = 64;
        // Lowest log level written (0 debug, 1 trace, 2 warning).
        int logLevel = 0;
        // Scales the matches' disconnect checks (1 = as specified; tests shorten them).
        double disconnectPacing = 1.0;
        // Makes a follower for each new match (a printer of its moves), called on the handler
        // strand; the follower hears the match on its strand. Empty: no followers.
        std::function<std::unique_ptr<IMatchObserver>(std::int64_t matchIndex)> matchObserver;
        // Each started match is written there before its start report, and its end before the
        // end report (owned by the host, outliving the server). Null: no journal.
        MatchJournal* journal = nullptr;
    };

    // The longest player id a join may name; a longer one is refused and the connection closed.
    static constexpr std::size_t MAX_PLAYER_ID_BYTES = 128;
    static constexpr std::size_t MAX_JOIN_TOKEN_BYTES = 512;

    // `clock` outlives the server.
    static std::shared_ptr<TcpGameServer> Create(boost::asio::any_io_executor io, ClockService& clock, Options options);
    ~TcpGameServer() override;

    void RegisterListener(std::shared_ptr<IMatchListener> listener);

    // Matches an earlier run of the server started and never finished: each is reported failed
    // to the listeners, and a join for it is answered with its end ("gamecomplete", reason
    // Error) instead of starting it again. `failedBefore`: tokens reported so by earlier runs.
    void RecoverUnfinished(const std::vector<std::string>& failedBefore, const std::vector<std::string>& tokens,
                           const std::vector<std::pair<std::string, std::string>>& players);

    // The orderly stop, from any thread: no join is taken from now on, the port stops accepting,
    // and each live match fails as a kill makes it fail ("srverror", "gamecomplete" reason
    // Error, a "match.fail" report). Returns how many matches were ended.
    std::size_t BeginShutdown(const std::string& reason);
    bool ShuttingDown() const { return _shuttingDown.load(); }
    // Matches the shutdown ended whose end has not yet reached the listeners.
    std::size_t MatchesStillEnding() const;
    std::shared_ptr<GameClientData> GetFromPlayerId(const std::string& id) const;

    // IBattleAdmin
    std::string KillGame(const std::string& token) override;
    std::string DebugGetStat() override;
    std::string DebugGetGameList() override;
    void DebugPrintStats();

    void Log(const std::string& msg, int level) override;
    bool IsLogged(int level) const override { return level >= _options.logLevel && level <= ERROR; }

    // Used by the matches (their strands).
    CompletedGames& Results() { return _completedGames; }
    void RemoveGame(const GameInstance& instance);
    void DropRegistration(const std::string& playerId, const std::shared_ptr<GameClientData>& client);
    void NotifyMatchStart(const GameDataSerialization::SrvGameStartData& data);
    void NotifyMatchEnd(GameCompleteReason reason, const IMatchListener::EndRecord& data);
    void AddPingQueueTime(std::int64_t ticks);
    ClockService& Clock() { return _clock; }
    double DisconnectPacing() const { return _options.disconnectPacing; }
    MatchJournal* Journal() const { return _options.journal; }
    std::size_t MaxPendingActionsPerClient() const { return _options.maxPendingActionsPerClient; }
    std::unique_ptr<IMatchObserver> MakeMatchObserver(std::int64_t matchIndex) const
    {
        return _options.matchObserver ? _options.matchObserver(matchIndex) : nullptr;
    }
    // Writes one line straight to the log's output ("OnMatchStarted ...").
    std::function<void(const std::string&)> WriteLine = [](const std::string&) {};

private:
    TcpGameServer(boost::asio::any_io_executor io, ClockService& clock, Options options);

    void ProcessServerMessage(const std::shared_ptr<GameClientData>& client, const std::string& command, Payload payload);
    // A move of a connection that has joined goes straight from its reader to its match.
    bool TryHandleDirectly(const std::shared_ptr<ClientData>& client, ServerMessage& frame) override;
    // Hands a move of a joined connection to its match; false when the connection was dropped.
    void HandleMove(const std::shared_ptr<GameClientData>& client, const std::shared_ptr<GameInstance>& instance,
                    const std::string& command, std::vector<std::uint8_t> payload);
    void HandleJoinGame(const std::shared_ptr<GameClientData>& client, GameDataSerialization::PlayerJoinData record);
    void HandleClientDisconnected(const std::shared_ptr<GameClientData>& client);
    // A new match for the token, registered; null once the stop has begun (it would escape the stop).
    std::shared_ptr<GameInstance> CreateServerGame(const std::string& token);
    void ReportToMonitoringService(const std::string& playerId);

    boost::asio::any_io_executor _io;
    ClockService& _clock;
    Options _options;
    JoinVerifier _verifier;
    UdpMonitoringService _monitoring;
    CompletedGames _completedGames;

    mutable std::mutex _gamesMutex;
    std::unordered_map<std::string, std::shared_ptr<GameInstance>> _token2Game;  // guarded by _gamesMutex
    mutable std::mutex _playersMutex;
    std::unordered_map<std::string, std::shared_ptr<GameClientData>> _id2ClientData;  // guarded by _playersMutex
    mutable std::mutex _listenersMutex;
    std::vector<std::shared_ptr<IMatchListener>> _listeners;  // guarded by _listenersMutex
    std::vector<std::shared_ptr<GameInstance>> _endedByShutdown;  // guarded by _gamesMutex

    std::atomic<bool> _shuttingDown{false};
    std::atomic<std::int64_t> _matchIndex{0};
    std::atomic<std::int64_t> _totalQueuePingTime{0};
    std::atomic<std::int64_t> _totalQueuePingRequest{0};
};

}  // namespace qel
