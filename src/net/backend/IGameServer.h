#pragma once

#include "foundation/async/Task.h"

#include <boost/json/object.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qel {

// Name/value text pairs of one backend call, in wire order.
using GameServerArguments = std::vector<std::pair<std::string, std::string>>;

// One layer of the task-based backend stack: a command and its arguments in, the reply's JSON
// object out. Failures are GameExceptions carrying the error ("NetworkError", "HttpError",
// "ParseError", a backend ServerError, "RetryFailed", ...); a transfer's time-out is a
// HttpTimeoutException and passes every layer unchanged.
//
// Layers are held by shared_ptr; a request in flight keeps its layers alive, so the owner may
// let go of the stack while requests still run. Any thread may call Request, several at a time.
class IGameServer : public std::enable_shared_from_this<IGameServer> {
public:
    virtual ~IGameServer() = default;
    virtual Task<boost::json::object> Request(std::string commandName, GameServerArguments arguments) = 0;
};

// Trace lines of one stack: one block per request, reply and failure.
class IGameServerLogger {
public:
    virtual ~IGameServerLogger() = default;
    virtual void LogRequest(const std::string& methodName, const GameServerArguments& arguments) = 0;
    virtual void LogError(const std::string& methodName, const GameServerArguments& arguments,
                          const std::string& error) = 0;
    virtual void LogResponse(const std::string& methodName, const GameServerArguments& arguments,
                             const std::string& text) = 0;
};

} // namespace qel
