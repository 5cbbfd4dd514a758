#pragma once

// Threads: requests are served one at a time on the HTTP server's handler strand; "bots.init"
// replies arrive on the shared thread pool; a reaper thread of the service ends bots that gave
// up or finished. _botsMutex guards the list of bots and is never held while a bot is stopped.

#include "net/backend/GameServerWrapper.h"
#include "server/admin/HttpServerBase.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace qel {

class ClockService;
class DeckCardList;
class IGameServer;
class NetworkBot;

// The remote bot service: on "/botStart" it asks the backend's bot information ("bots.init")
// for a bot identity and deck and sends that bot into the named match on a battle server it
// trusts; "/localTest" sends a bot with the first playable cards to the battle server of this
// machine. With a secure token configured every request must carry it as "secure_token".
// Pages escape what they show and never show a failure's trace, a token or the secure token.
// A bot that has not been told "matchready" within the match window gives up and is removed.
// With a join secret each bot's join token is signed for the bot's id.
class RemoteBotService final : public HttpServerBase {
public:
    static constexpr const char* BOT_REQUEST_CMD = "/botStart";
    static constexpr const char* BOT_LOCAL_TEST_CMD = "/localTest";

    struct Options {
        std::string host = "*";
        int port = 8057;
        std::string botInfoUrl;
        // Battle servers "/botStart" may name, as host:port (a host alone means port 8052).
        std::vector<std::string> acceptedServers;
        std::string localBattleServer = "127.0.0.1:8052";
        std::optional<std::string> secureToken;
        // The battle servers' join secret: each bot joins with its token signed for its own id
        // (as the backend signs a player's). None: the bots present the match token as it is.
        std::optional<std::string> joinSecret;
        double pacing = 1.0;
        std::chrono::milliseconds matchWindow = std::chrono::seconds(60);
        // Replaces the timer between "bots.init" attempts (tests).
        GameServerWrapper::Retry::Delay retryDelay;
    };

    // `clock` and `io` outlive the service.
    static std::shared_ptr<RemoteBotService> Create(boost::asio::any_io_executor io, ClockService& clock,
                                                    Options options);
    ~RemoteBotService() override;

    // Ends every bot and the reaper; the port is closed by Stop.
    void StopBots();
    std::size_t BotCount() const;

    // The service's page: title "Remote Bot Service", `heading` and `body` escaped.
    static std::string Page(const std::string& heading, const std::string& body);
    // "host:port" with the default port filled in.
    static std::string NormalizeAddress(const std::string& address);

private:
    RemoteBotService(boost::asio::any_io_executor io, ClockService& clock, Options options);

    std::string BotStartHandler(const Request& request);
    std::string BotLocalTestHandler(const Request& request);
    void CheckSecureToken(const Request& request) const;
    void StartInstance(const std::string& myId, const std::string& srvAddr, const std::string& token,
                       std::shared_ptr<DeckCardList> botDeck);
    void ReapLoop();

    struct Entry {
        std::unique_ptr<NetworkBot> bot;
        std::string id;
        std::chrono::steady_clock::time_point started;
    };

    boost::asio::any_io_executor _io;
    ClockService& _clockService;
    Options _options;
    std::shared_ptr<IGameServer> _botSrv;

    mutable std::mutex _botsMutex;
    std::vector<Entry> _bots; // guarded by _botsMutex
    bool _stopping = false;   // guarded by _botsMutex
    std::condition_variable _reapWake;
    std::thread _reaper;
};

} // namespace qel
