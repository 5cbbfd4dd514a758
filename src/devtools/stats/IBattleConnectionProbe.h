#pragma once

#include "rules/protocol/IBattleServerInterface.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace qel {

// What the battle-server statistics read of the running battle's connection. Main thread only.
class IBattleConnectionProbe {
public:
    virtual ~IBattleConnectionProbe() = default;
    // The connection's state; none when no battle connection exists.
    virtual std::optional<ServerState> State() const = 0;
    // Starts one ping measurement on the connection without waiting for it.
    virtual void StartPing() = 0;
    // The battle server's host as the connection knows it; empty without one.
    virtual std::string Host() const = 0;
    // The latest measurement's server queue time and total ping, milliseconds.
    virtual std::int64_t LastServerQueueTime() const = 0;
    virtual std::int64_t LastTotalPing() const = 0;
};

// The battle connection of the current battle (Player::BattleServer, when it is a
// CardsTcpClient), pinged through PingStats on the main-thread executor.
std::unique_ptr<IBattleConnectionProbe> MakePlayerBattleConnectionProbe();

} // namespace qel
