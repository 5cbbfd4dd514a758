#pragma once

#include "devtools/stats/IBackendRequestTimes.h"
#include "devtools/stats/PeriodicStats.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace qel {

// Collects the round trips of the backend calls: every frame in which the completed-request
// count grew adds the last round trip as one measure (a long one when above
// `networkWarningTimeThresholdS`). Each period with measures reports "MainServerStatus"
// [reachability, average in ms "0.", long count]; every period starts over.
class MainServerPingStats final : public PeriodicStats {
public:
    float networkWarningTimeThresholdS = 0.5f;

    void VisitFields(FieldVisitor& visitor) override;
    // Replaces the source (the current backend client by default).
    void SetSource(std::unique_ptr<IBackendRequestTimes> source) { _source = std::move(source); }

protected:
    void OnWake() override;
    void OnFrame() override;
    void SendStats() override;

private:
    std::unique_ptr<IBackendRequestTimes> _source;
    int _lastRequestCount = 0;
    int _longRequestCount = 0;
    std::vector<std::int64_t> _measures; // ticks
};

} // namespace qel
