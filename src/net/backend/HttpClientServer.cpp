/*
 * Sends a command as an HTTP request and turns the answer into a JSON object or an exception.
 * Request starts Run with a shared_ptr to the server, so the client, settings and logger outlive
 * the transfer. Run logs the request, builds it for the configured method, sends it, then checks
 * timeout, network error, status and JSON in that order, and the first check that fails decides
 * the exception. The logger may be null; the success flag inside the object is left to outer
 * layers.
 */
#include "net/backend/HttpClientServer.h"

#include "foundation/core/GameException.h"
#include "foundation/http/HttpTaskClient.h"
#include "net/backend/GameServerLogger.h"

#include <boost/json/parse.hpp>
#include <boost/beast/http/status.hpp>

namespace qel {

namespace {

std::string StatusName(long status)
{
    // The name in the same spelling as the platform's status enumeration ("InternalServerError").
    const auto text = boost::beast::http::obsolete_reason(static_cast<boost::beast::http::status>(status));
    std::string name;
    // A space or hyphen is dropped and capitalizes the next letter, so "Not Found" becomes
    // "NotFound"; other letters keep their case.
    bool upper = true;
    for (char c : text) {
        if (c == ' ' || c == '-') {
            upper = true;
            continue;
        }
        if (c == '\'')
            continue;
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return name.empty() || name == "Unknown" ? std::to_string(status) : name;
}

} // namespace

HttpClientServer::HttpClientServer(std::string uri, std::shared_ptr<IGameServerLogger> logger)
    : HttpClientServer(std::make_shared<HttpTaskClient>(), std::move(uri), Settings{}, std::move(logger))
{
}

HttpClientServer::HttpClientServer(std::shared_ptr<HttpTaskClient> client, std::string uri, Settings settings,
                                   std::shared_ptr<IGameServerLogger> logger)
    : _client(std::move(client)), _uri(std::move(uri)), _settings(std::move(settings)), _logger(std::move(logger))
{
}

std::string HttpClientServer::QuerySeparator(const std::string& uri)
{
    // A uri that already has a query, such as "path?v=1", is continued with "&"; a plain "path"
    // gets "?".
    return uri.find('?') == std::string::npos ? "?" : "&";
}

std::string HttpClientServer::FormEncode(const GameServerArguments& arguments)
{
    std::string out;
    for (const auto& [name, value] : arguments) {
        // From the second pair on, out holds at least a "=", so this test works even for empty
        // names. The pairs a=1 and b=2 give "a=1&b=2"; order and duplicates are kept, and no
        // arguments give an empty string.
        if (!out.empty())
            out += '&';
        out += HttpClient::Escape(name);
        out += '=';
        out += HttpClient::Escape(value);
    }
    return out;
}

Task<boost::json::object> HttpClientServer::Request(std::string commandName, GameServerArguments arguments)
{
    return Run(std::static_pointer_cast<HttpClientServer>(shared_from_this()), std::move(commandName),
               std::move(arguments));
}

Task<boost::json::object> HttpClientServer::Run(std::shared_ptr<HttpClientServer> self, std::string commandName,
                                                GameServerArguments arguments)
{
    if (self->_logger)
        self->_logger->LogRequest(commandName, arguments);

    HttpRequest request;
    request.method = self->_settings.method;
    request.headers = self->_settings.headers;
    request.timeoutSeconds = self->_settings.timeoutSeconds;
    request.connectTimeoutSeconds = self->_settings.connectTimeoutSeconds;
    // Caps the reply body at 16 MiB, 16777216 bytes.
    request.maxBodyBytes = 16u * 1024u * 1024u;
    // GET carries everything in the query: command "Login" with a=1 becomes "?method=Login&a=1".
    // Any other method keeps only the command there and sends the arguments as a form body. Both
    // branches copy from arguments, because the log calls after the transfer still need them.
    if (request.method == "GET") {
        GameServerArguments query;
        query.reserve(arguments.size() + 1);
        query.emplace_back("method", commandName);
        query.insert(query.end(), arguments.begin(), arguments.end());
        request.url = self->_uri + QuerySeparator(self->_uri) + FormEncode(query);
    } else {
        request.url = self->_uri + QuerySeparator(self->_uri) + "method=" + HttpClient::Escape(commandName);
        request.body = FormEncode(arguments);
        request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    }

    HttpResponse response;
    try {
        response = co_await self->_client->Send(std::move(request));
    } catch (const GameException& abandoned) {
        // The client went away under the transfer.
        if (self->_logger)
            self->_logger->LogError(commandName, arguments, abandoned.what());
        // The original exception is kept as the cause, while callers and retry predicates see
        // "SendError".
        throw GameException("SendError", std::current_exception());
    }
    // Tested before the general network error, so a response flagged as both is still reported as
    // a timeout.
    if (response.timedOut) {
        if (self->_logger)
            self->_logger->LogError(commandName, arguments, response.error);
        throw HttpTimeoutException(response.error);
    }
    if (response.IsNetworkError()) {
        if (self->_logger)
            self->_logger->LogError(commandName, arguments, response.error);
        throw GameException("NetworkError", std::make_exception_ptr(std::runtime_error(response.error)));
    }
    // Only 200 to 299 pass, so a redirect that reaches this point is a failure too. The status and
    // body go to the log alone; the caller just gets "HttpError", even if the body holds a JSON
    // error description.
    if (response.status < 200 || response.status > 299) {
        if (self->_logger)
            self->_logger->LogError(commandName, arguments, "Http Status " + StatusName(response.status) + "\n" +
                                                                   GameServerLogger::VisibleReply(response.body));
        throw GameException(GameError("HttpError"));
    }
    // Logged before parsing, so a reply that turns out unreadable still appears in the log.
    if (self->_logger)
        self->_logger->LogResponse(commandName, arguments, response.body);
    // The error_code form of parse reports bad JSON without throwing. An empty body fails here,
    // while valid JSON such as [] parses but is refused for not being an object.
    boost::system::error_code parseError;
    boost::json::value value = boost::json::parse(response.body, parseError);
    if (parseError || !value.is_object())
        throw GameException("ParseError", std::make_exception_ptr(std::runtime_error(
                                              parseError ? parseError.message() : std::string("reply is not a JSON object"))));
    // as_object returns a reference into value; the move avoids copying the whole tree.
    co_return std::move(value.as_object());
}

} // namespace qel
