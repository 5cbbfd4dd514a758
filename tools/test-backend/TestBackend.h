#pragma once

// The local stand-in for the outside services (see README.md). Everything runs on the one
// thread that runs the io_context, so the state below takes no locks. The backend serves the
// HTTP and WebSocket connections, records requests and answers the scripts of the tests; the
// methods themselves are the families in methods/ (see MethodTable.h).

#include "Accounts.h"
#include "MethodTable.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/json/object.hpp>

#include <chrono>
#include <cstdint>
#include <deque>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace testbackend {

struct Settings {
    int port = 0;
    std::filesystem::path data;
    // How long each reply of the data server waits before it goes out (a slow data server).
    std::chrono::milliseconds dataDelay{0};
    std::string battleServer = "127.0.0.1:8052";
    std::optional<std::string> httpKey;
    // The battle server's join secret: "match.info" signs the tokens it hands out.
    std::optional<std::string> joinSecret;
    std::filesystem::path requestLog;
    std::vector<std::string> botDeck;
    // Put before every session token issued (a test's tokens that need escaping in an address).
    std::string tokenPrefix;
    // With both set, a second port serves the same over TLS.
    std::filesystem::path tlsCert;
    std::filesystem::path tlsKey;
    // A player who has looked for a match this long without a second player is paired with a
    // bot: the bot service at `botService` ("http://127.0.0.1:PORT") is asked to send one into
    // the new match, as "/botStart" does, with `botServiceToken` as its secure token.
    std::optional<std::chrono::milliseconds> pairBotAfter;
    std::string botService;
    std::string botServiceToken;
};

class Backend {
public:
    Backend(boost::asio::io_context& io, Settings settings);
    ~Backend();
    int Port() const { return _port; }
    int TlsPort() const { return _tlsPort; }
    const Settings& Config() const { return _settings; }
    Accounts& Identities() { return _accounts; }
    boost::asio::io_context& Io() { return _io; }
    void Start();

    // A successful reply: `reply` with the common fields (`method` = `method`, or the call's
    // own when empty) and the server clock; a reply of "/entry.php" also carries what the tests
    // injected, once.
    Reply Success(boost::json::object reply, const Call& call, const std::string& method = {});
    // A refused call: success false with the code and the description.
    static Reply Failure(int errorId, const std::string& description, const std::string& method);
    // Pushes the message to every open matchmaking connection (of `userId` only, when given);
    // gives the number of connections.
    int Push(const boost::json::object& message, const std::optional<std::string>& userId = std::nullopt);

    // One HTTP request; `fields` are the query's pairs followed by the form body's.
    Reply Handle(const std::string& httpMethod, const std::string& path, const Fields& fields,
                 const std::string& userAgent);

    // Matchmaking: a WebSocket session of a signed-in player.
    class MatchmakingSession;
    void FindOpponent(const std::shared_ptr<MatchmakingSession>& session);
    void StopFindOpponent(const std::shared_ptr<MatchmakingSession>& session);
    std::optional<std::string> UserOfToken(const std::string& token) const;
    void AddSession(const std::shared_ptr<MatchmakingSession>& session);
    void RecordConnect(const std::string& userId);
    void RecordFrame(const std::string& userId, int opcode, bool fin, std::size_t bytes);
    void RecordMessage(const std::string& userId, const std::string& text);
    // The bot id kept for a bot the matchmaker asked for, taken by the bot's "bots.init" (whose
    // `config` names it); none for any other bot.
    std::optional<std::string> TakePairedBot(const std::string& config);

private:
    struct Script {
        int count = 0;
        int errorId = 0;
        std::string errorDescription;
        int status = 0;
        // Answered as it stands with status 200 (a broken reply), when not empty.
        std::string body;
        // Answered as a success carrying these fields, when set.
        std::optional<boost::json::object> reply;
    };

    void RegisterControls();
    // Sends the pushes one by one, `intervalMs` apart, from the backend's own timer.
    void PushLater(std::vector<boost::json::object> messages, int intervalMs);
    Reply Static(const std::string& path);
    void Record(const std::string& httpMethod, const std::string& path, const std::string& command,
                const Fields& fields, const std::string& userAgent);
    std::string Visible(const std::string& name, const std::string& value) const;
    // After the pairing wait, pairs the session with a bot when it is still alone in that search.
    void PairWithBotLater(const std::shared_ptr<MatchmakingSession>& session);
    std::string NewMatchToken();

    boost::asio::io_context& _io;
    Settings _settings;
    boost::asio::ip::tcp::acceptor _acceptor;
    boost::asio::ip::tcp::acceptor _tlsAcceptor;
    std::unique_ptr<boost::asio::ssl::context> _tls;
    int _port = 0;
    int _tlsPort = 0;
    std::optional<std::int64_t> _fixedTime;
    std::int64_t _queryTime = 0;
    std::vector<std::weak_ptr<MatchmakingSession>> _sessions;
    std::vector<boost::json::object> _requests;
    std::ofstream _requestLog;
    std::map<std::string, std::deque<Script>> _scripts;
    boost::json::object _inject;
    Accounts _accounts;
    MethodTable _table;
    std::vector<std::unique_ptr<MethodFamily>> _families;
    std::uint64_t _nextMatch = 1;
    std::vector<std::weak_ptr<MatchmakingSession>> _looking;
    std::uint64_t _searches = 0;
    // Bot ids handed out to matches, waiting for their bot's "bots.init".
    std::set<std::string> _pairedBots;
};

} // namespace testbackend
