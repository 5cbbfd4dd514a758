/*
 * Runs two loops over one probe: the ping loop starts measurements, and the inherited send loop
 * reports the latest values. Pings are not waited for, so a report carries whatever the probe
 * holds at that moment.
 */
#include "devtools/stats/BattleServerPingStats.h"

#include "devtools/stats/StatsFormat.h"
#include "devtools/telemetry/TelemetryEvents.h"
#include "foundation/core/Statistics.h"

namespace qel {

void BattleServerPingStats::OnWake()
{
    // A probe set before waking is kept.
    if (!_probe)
        _probe = MakePlayerBattleConnectionProbe();
}

bool BattleServerPingStats::ConnectionOpen() const
{
    if (!_probe)
        return false;
    const auto state = _probe->State();
    return state && *state != ServerState::Closed;
}

void BattleServerPingStats::OnStartSending()
{
    StartRoutine(PingLoop());
}

Routine BattleServerPingStats::PingLoop()
{
    for (;;) {
        // The division is on integers: 60 waits 30 seconds and 5 waits 2. The field is read again
        // on every pass.
        co_await WaitSeconds{static_cast<float>(sendDelayS / 2)};
        if (ConnectionOpen())
            _probe->StartPing();
    }
}

void BattleServerPingStats::SendStats()
{
    if (!ConnectionOpen())
        return;
    const ServerState state = *_probe->State();
    // An open connection in any state but Connected is sent as "Disconnected"; a closed one has
    // already returned above.
    Statistics::Send(TelemetryEvents::BattleServerStatus, {StatsFormat::Reachability(),
                                            state == ServerState::Connected ? "Connected" : "Disconnected",
                                            std::to_string(_probe->LastServerQueueTime()),
                                            std::to_string(_probe->LastTotalPing())});
}

} // namespace qel
