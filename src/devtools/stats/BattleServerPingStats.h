#pragma once

#include "devtools/stats/IBattleConnectionProbe.h"
#include "devtools/stats/PeriodicStats.h"

#include <memory>

namespace qel {

// While a battle connection is open, reports "BattleServerStatus" [reachability, state name,
// server queue ms, total ping ms] each period, and pings the battle server every half period
// (integer seconds), the first ping after the first half period.
class BattleServerPingStats final : public PeriodicStats {
public:
    // Replaces the probe (the current battle's connection by default).
    void SetProbe(std::unique_ptr<IBattleConnectionProbe> probe) { _probe = std::move(probe); }

protected:
    void OnWake() override;
    void OnStartSending() override;
    void SendStats() override;

private:
    Routine PingLoop();
    bool ConnectionOpen() const;

    std::unique_ptr<IBattleConnectionProbe> _probe;
};

} // namespace qel
