#pragma once

// The client's bootstrap call: asks the gate address of the build information which backend,
// matchmaking channel, data server and support pages to use. Any failure but maintenance is
// tried again after 1 s and 2 s; a maintenance reply fails at once.

#include "foundation/async/Task.h"
#include "foundation/core/GameError.h"
#include "net/backend/GameServerWrapper.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace qel {

class GateServer {
public:
    struct GateResponse {
        std::int32_t nid = 0;
        std::string game_version;
        std::string data_url;
        std::string data_ver;
        std::string server_url;
        std::string ws_url;
        std::string support_url;
        bool update_required = false;
    };

    // Starts the call on the main thread and returns at once; exactly one of the two functions
    // is called later, there.
    static void Request(std::function<void(const GateResponse&)> success, std::function<void(const GameError&)> fail);
    // The same on `executor`; `delay` makes the waits between attempts (empty: timers).
    static void Request(std::function<void(const GateResponse&)> success, std::function<void(const GameError&)> fail,
                        const Executor& executor, GameServerWrapper::Retry::Delay delay = {});
    // The call as a task; fails with a GameException carrying the error.
    static Task<GateResponse> RequestTask(GameServerWrapper::Retry::Delay delay = {});
    static bool RetryOn(const GameError& error);
};
BOOST_DESCRIBE_STRUCT(GateServer::GateResponse, (),
                      (nid, game_version, data_url, data_ver, server_url, ws_url, support_url, update_required))

} // namespace qel
