#pragma once

#include "net/backend/IGameServer.h"

#include <stdexcept>

namespace qel {

class HttpTaskClient;

// A transfer that ran out of its time limit; not retried by any layer.
class HttpTimeoutException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The stack's transport: the command becomes the query's "method", the arguments the form body
// (POST) or the rest of the query (GET); a 2xx reply is parsed as a JSON object.
class HttpClientServer final : public IGameServer {
public:
    struct Settings {
        std::string method = "POST";
        // Sent with every request (the battle server's "User-Agent").
        std::vector<std::pair<std::string, std::string>> headers;
        long timeoutSeconds = 60;
        long connectTimeoutSeconds = 15;
    };

    // A client of its own, POST.
    HttpClientServer(std::string uri, std::shared_ptr<IGameServerLogger> logger);
    // `client` may be shared with its creator.
    HttpClientServer(std::shared_ptr<HttpTaskClient> client, std::string uri, Settings settings,
                     std::shared_ptr<IGameServerLogger> logger);

    Task<boost::json::object> Request(std::string commandName, GameServerArguments arguments) override;

    // uri + "?" (or "&" when uri has a query already).
    static std::string QuerySeparator(const std::string& uri);
    // "a=1&b=2", each name and value percent-encoded.
    static std::string FormEncode(const GameServerArguments& arguments);

private:
    static Task<boost::json::object> Run(std::shared_ptr<HttpClientServer> self, std::string commandName,
                                         GameServerArguments arguments);

    std::shared_ptr<HttpTaskClient> _client;
    std::string _uri;
    Settings _settings;
    std::shared_ptr<IGameServerLogger> _logger; // may be null
};

} // namespace qel
