/*
 * Assembles a backend client by wrapping one IGameServer in another: a constructor sets the
 * innermost server, each step replaces _srv with a layer that holds the previous one, and Build
 * hands out the result. The order of calls therefore decides behaviour. Retry sees only failures
 * raised by what was already in the stack, so ParseQelError has to be added before it for a server
 * error to be retried.
 */
#include "net/backend/GameServerBuilder.h"

#include "foundation/core/RandomGuid.h"

#include "net/backend/GameServerLogger.h"
#include "net/backend/HttpClientServer.h"


#include <array>
#include <random>

namespace qel {

namespace {

// Build configuration of the production backend; none here, so every stack links under its own
// address.
const char* const PRODUCTION_ENTRY_URI = "";
const char* const PRODUCTION_TRACE_BASE = "";

} // namespace

GameServerBuilder::GameServerBuilder(const std::string& uri, const std::string& name)
    : _srv(std::make_shared<HttpClientServer>(uri, CreateLogger(name, uri)))
{
}

GameServerBuilder::GameServerBuilder(std::shared_ptr<IGameServer> srv) : _srv(std::move(srv)) {}

GameServerBuilder& GameServerBuilder::ParseQelError()
{
    _srv = std::make_shared<GameServerWrapper::ParseQelError>(_srv);
    return *this;
}

GameServerBuilder& GameServerBuilder::Retry(GameServerWrapper::Retry::Predicate retryOn, int count, double delayBase,
                                            double delayIncrease, GameServerWrapper::Retry::Delay delay)
{
    _srv = std::make_shared<GameServerWrapper::Retry>(_srv, std::move(retryOn), count, delayBase, delayIncrease,
                                                      std::move(delay));
    return *this;
}

GameServerBuilder& GameServerBuilder::AppendArguments(GameServerWrapper::AppendArguments::Append append)
{
    _srv = std::make_shared<GameServerWrapper::AppendArguments>(_srv, std::move(append));
    return *this;
}

GameServerBuilder& GameServerBuilder::AppendArgument(std::string name, std::string value)
{
    GameServerArguments pair{{std::move(name), std::move(value)}};
    return AppendArguments([pair] { return pair; });
}

GameServerBuilder& GameServerBuilder::AppendRequestId(std::string name)
{
    // The id is made inside the lambda, so once per pass through this layer. Added before Retry,
    // each attempt gets its own id; added after it, the attempts of one request share an id.
    return AppendArguments([name] { return GameServerArguments{{name, NewRequestId()}}; });
}

GameServerBuilder& GameServerBuilder::UseQueue()
{
    _srv = std::make_shared<GameServerWrapper::UseQueue>(_srv);
    return *this;
}

std::shared_ptr<IGameServerLogger> GameServerBuilder::CreateLogger(const std::string& name, const std::string& uri)
{
    if (*PRODUCTION_ENTRY_URI != '\0' && uri == PRODUCTION_ENTRY_URI)
        return std::make_shared<GameServerLogger>(name, std::string(PRODUCTION_TRACE_BASE));
    // The logger appends the encoded query to its base as it stands, so the base must already end
    // in the right separator.
    return std::make_shared<GameServerLogger>(name, uri + HttpClientServer::QuerySeparator(uri));
}

std::string GameServerBuilder::NewRequestId()
{
    return RandomGuid(GuidForm::Digits);
}

} // namespace qel
