#pragma once

#include "server/botservice/RemoteBotService.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qel {

// The remote bot service's settings: the file "config.json" of the working directory, then the
// environment (a variable wins over the file; the empty text counts as unset). Checked as the
// battle server checks its own: a file that is not JSON is refused with its line and column, a
// key of the wrong type, an address that is not IPv4, a port or number out of range or not whole
// fails the load naming the key or variable; an unknown key is a warning naming the nearest one.
// The join secret is kept here and never logged.
//
// | key                   | variable                 | default                          |
// |-----------------------|--------------------------|----------------------------------|
// | botInfoUrl            | QEL_BOT_INFO_URL         | none: "/botStart" is refused     |
// | botPort               | QEL_BOT_PORT             | 8057 (0: any free port)          |
// | listenAddress         | QEL_LISTEN_ADDRESS       | 0.0.0.0 (every IPv4 interface)   |
// | acceptedBattleServers | QEL_BOT_ACCEPTED_SERVERS | none (list; the variable: a,b,c) |
// | localBattleServer     | QEL_BOT_LOCAL_SERVER     | 127.0.0.1:8052                   |
// | botPacing             | QEL_BOT_PACING           | 1 (0: the bots never wait)       |
// | matchWindowSeconds    | QEL_BOT_MATCH_WINDOW     | 60                               |
// | joinSecret            | QEL_JOIN_SECRET          | none: bots join unsigned         |
//
// SECURE_WEB_TOKEN, when set, must be given as "secure_token" with every request.
class BotServiceConfig {
public:
    using Environment = std::function<std::optional<std::string>(const char* name)>;

    struct LoadResult {
        std::optional<RemoteBotService::Options> options;  // none when `error` is set
        std::string error;
        std::vector<std::string> warnings;
    };

    // `configText`: the file's content, none when it is missing.
    static LoadResult Load(const std::optional<std::string>& configText, const Environment& environment);
    static LoadResult LoadFile(const std::string& path, const Environment& environment);
    static const std::vector<std::string>& Keys();
};

}  // namespace qel
