#pragma once

#include "net/backend/IGameServer.h"

#include <optional>
#include <string>

namespace qel {

// Trace blocks of a backend stack through Log: the logger's name, a direction mark and an HTML
// anchor of the request's link (when there is a link base), then the arguments or the reply.
// Credential values ("http_key", "token", "secure_token") are left out of every line and link.
class GameServerLogger : public IGameServerLogger {
public:
    // `testScript`: the link base; none means no links.
    GameServerLogger(std::string name, std::optional<std::string> testScript);

    void LogRequest(const std::string& methodName, const GameServerArguments& arguments) override;
    void LogError(const std::string& methodName, const GameServerArguments& arguments,
                  const std::string& error) override;
    void LogResponse(const std::string& methodName, const GameServerArguments& arguments,
                     const std::string& text) override;

    static bool IsSecret(const std::string& name);
    // The reply with the values of credential keys hidden, also in text that is not JSON.
    static std::string VisibleReply(const std::string& text);
    // "name=value" lines, secrets left out.
    static std::string ArgumentLines(const GameServerArguments& arguments);

protected:
    std::string Head(const std::string& mark, const std::string& methodName, const GameServerArguments& arguments) const;

    std::string _name;
    std::optional<std::string> _testScript;
};

// The battle server's variant: a reply is re-indented, and one that is not a success is a
// warning that names its errorId and errorDescription.
class DebugGameServerLogger final : public GameServerLogger {
public:
    using GameServerLogger::GameServerLogger;

    void LogError(const std::string& methodName, const GameServerArguments& arguments,
                  const std::string& error) override;
    void LogResponse(const std::string& methodName, const GameServerArguments& arguments,
                     const std::string& text) override;
};

} // namespace qel
