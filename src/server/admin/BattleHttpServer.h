#pragma once

// Threads: as HttpServerBase; the pages call the registry from the handler strand.

#include "server/admin/HttpServerBase.h"

#include <memory>
#include <optional>
#include <string>

namespace qel {

class IBattleAdmin;

// The battle server's admin pages: "/killGame" ends a live match, "/stats" shows the statistics
// line, "/games" lists the live matches. Every page requires the admin token as the query
// parameter "secure_token"; without a configured token no page is served. The token is compared
// in constant time and never shown; every text put into a page is HTML-escaped.
class BattleHttpServer final : public HttpServerBase {
public:
    static constexpr const char* SECURE_WEB_TOKEN_ENV_FIELD = "SECURE_WEB_TOKEN";
    static constexpr const char* KILL_GAME_CMD = "/killGame";
    static constexpr const char* STATS_CMD = "/stats";
    static constexpr const char* GAMES_CMD = "/games";

    // `battleServer` outlives the pages. `secureToken` is the admin token (none or empty: every
    // page refused).
    static std::shared_ptr<BattleHttpServer> Create(boost::asio::any_io_executor io, std::string host, int port,
                                                    IBattleAdmin& battleServer, std::optional<std::string> secureToken);

    // The page around `content` (already escaped).
    static std::string PageData(const std::string& content);

private:
    BattleHttpServer(boost::asio::any_io_executor io, std::string host, int port, IBattleAdmin& battleServer,
                     std::optional<std::string> secureToken);

    // True when the request carries the admin token; `paramsString` gets the other parameters.
    bool CheckQueryParams(const Request& request, std::string& paramsString) const;
    std::string AdminPage(const Request& request, std::string (*compute)(IBattleAdmin&, const Request&));

    IBattleAdmin& _battleServer;
    std::optional<std::string> _secureToken;
};

}  // namespace qel
