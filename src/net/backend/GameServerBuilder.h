#pragma once

#include "net/backend/GameServerWrapper.h"

#include <functional>
#include <string>

namespace qel {

class IGameServerLogger;

// Stacks the layers of a backend client: each step wraps the stack built so far, so the step
// added last is the outermost layer and sees a request first.
class GameServerBuilder {
public:
    // Starts with a POST transport of its own for `uri`, traced by CreateLogger(name, uri).
    GameServerBuilder(const std::string& uri, const std::string& name);
    explicit GameServerBuilder(std::shared_ptr<IGameServer> srv);

    GameServerBuilder& ParseQelError();
    GameServerBuilder& Retry(GameServerWrapper::Retry::Predicate retryOn, int count, double delayBase,
                             double delayIncrease, GameServerWrapper::Retry::Delay delay = {});
    GameServerBuilder& AppendArguments(GameServerWrapper::AppendArguments::Append append);
    // The pair is fixed when the stack is built.
    GameServerBuilder& AppendArgument(std::string name, std::string value);
    // `name` = a new request id per request that passes this layer.
    GameServerBuilder& AppendRequestId(std::string name);
    GameServerBuilder& UseQueue();
    std::shared_ptr<IGameServer> Build() const { return _srv; }

    // Links under the configured trace base for the production entry address, else under uri.
    static std::shared_ptr<IGameServerLogger> CreateLogger(const std::string& name, const std::string& uri);
    // A GUID as 32 lowercase hexadecimal digits.
    static std::string NewRequestId();

private:
    std::shared_ptr<IGameServer> _srv;
};

// Awaits a request and reads the reply into a record `T` by field name; an unreadable reply
// fails with "ParseError".
template <class T>
Task<T> RequestAs(std::shared_ptr<IGameServer> server, std::string commandName, GameServerArguments arguments);

} // namespace qel

#include "foundation/core/GameException.h"
#include "foundation/json/JsonRecord.h"

namespace qel {

template <class T>
Task<T> RequestAs(std::shared_ptr<IGameServer> server, std::string commandName, GameServerArguments arguments)
{
    boost::json::object reply = co_await server->Request(std::move(commandName), std::move(arguments));
    T out{};
    std::string error;
    if (!JsonRecord::ReadFields(reply, out, &error))
        throw GameException("ParseError", std::make_exception_ptr(std::runtime_error(error)));
    co_return out;
}

} // namespace qel
