/*
 * Serves the admin commands as GET routes on the HTTP base class. Each route goes through
 * AdminPage, which checks the admin token, runs the command and wraps its escaped text in HTML. A
 * refused request throws out of AdminPage and is answered by the base with status 500, while a
 * command that fails still gives a normal page with its message.
 */
#include "server/admin/BattleHttpServer.h"

#include "foundation/core/HtmlEscape.h"
#include "server/admin/IBattleAdmin.h"
#include "server/registry/JoinVerifier.h"

#include <exception>
#include <stdexcept>

namespace qel {

std::string BattleHttpServer::PageData(const std::string& content)
{
    return "<html>\r\n"
           "    <head>\r\n"
           "        <title>Http Battle Server</title>\r\n"
           "    </head>\r\n"
           "    <body> \r\n"
           "        " +
           content +
           " \r\n"
           "    </body>\r\n"
           "</html>";
}

std::shared_ptr<BattleHttpServer> BattleHttpServer::Create(boost::asio::any_io_executor io, std::string host, int port,
                                                           IBattleAdmin& battleServer,
                                                           std::optional<std::string> secureToken)
{
    // The constructor is private, which rules out std::make_shared. Shared ownership is required
    // because Start and Stop call shared_from_this.
    return std::shared_ptr<BattleHttpServer>(
        new BattleHttpServer(std::move(io), std::move(host), port, battleServer, std::move(secureToken)));
}

BattleHttpServer::BattleHttpServer(boost::asio::any_io_executor io, std::string host, int port,
                                   IBattleAdmin& battleServer, std::optional<std::string> secureToken)
    : HttpServerBase(std::move(io), std::move(host), port), _battleServer(battleServer), _secureToken(std::move(secureToken))
{
    // Without this, an empty configured token would be matched by a request carrying an empty
    // secure_token.
    if (_secureToken && _secureToken->empty())
        _secureToken.reset();
    AddHandler("GET", KILL_GAME_CMD, [this](const Request& request) {
        // AdminPage takes a plain function pointer, so these inner lambdas must capture nothing;
        // the admin and the request arrive as parameters.
        return AdminPage(request, [](IBattleAdmin& admin, const Request& req) {
            // This is KillGame's argument, separate from secure_token; when absent, an empty
            // string is passed.
            const std::string* token = req.Param("token");
            return admin.KillGame(token ? *token : std::string());
        });
    });
    AddHandler("GET", STATS_CMD, [this](const Request& request) {
        return AdminPage(request, [](IBattleAdmin& admin, const Request&) { return admin.DebugGetStat(); });
    });
    AddHandler("GET", GAMES_CMD, [this](const Request& request) {
        return AdminPage(request, [](IBattleAdmin& admin, const Request&) { return admin.DebugGetGameList(); });
    });
}

bool BattleHttpServer::CheckQueryParams(const Request& request, std::string& paramsString) const
{
    paramsString.clear();
    for (const auto& [name, value] : request.query) {
        if (name == "secure_token")
            continue;
        if (!paramsString.empty())
            paramsString += ' ';
        paramsString += name + "=" + value;
    }
    if (!_secureToken)
        return false;
    // One token, no more: a repeated parameter would be joined and never match anyway.
    if (request.ParamCount("secure_token") != 1)
        return false;
    // The count of one also ensures that Param finds the entry, so the dereference cannot hit
    // null.
    return ConstantTimeEquals(*request.Param("secure_token"), *_secureToken);
}

std::string BattleHttpServer::AdminPage(const Request& request, std::string (*compute)(IBattleAdmin&, const Request&))
{
    std::string paramsString;
    // Checked outside the try block, so a refusal is not turned into a page and the command never
    // starts.
    if (!CheckQueryParams(request, paramsString))
        throw std::runtime_error("Auth failed");
    std::string result;
    try {
        result = paramsString + "\n" + compute(_battleServer, request);
    } catch (const std::exception& e) {
        // The failure's message only: no trace reaches a page.
        result = e.what();
    }
    // Escaping covers the echoed query parameters as well, which come straight from the request.
    return PageData(HtmlEscape(result));
}

}  // namespace qel
