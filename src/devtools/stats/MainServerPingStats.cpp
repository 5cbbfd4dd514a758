/*
 * Samples backend round trips frame by frame and reduces them to an average when the period ends.
 * OnFrame fills the measures and the long count, and SendStats uses and clears both. The last
 * request count outlives the period, so a request already measured is not taken again.
 */
#include "devtools/stats/MainServerPingStats.h"

#include "devtools/stats/StatsFormat.h"
#include "engine/prefabs/FieldVisitor.h"
#include "devtools/telemetry/TelemetryEvents.h"
#include "foundation/core/Statistics.h"

#include <numeric>

namespace qel {

void MainServerPingStats::VisitFields(FieldVisitor& visitor)
{
    // The base call keeps autoStart and sendDelayS among the visited fields.
    PeriodicStats::VisitFields(visitor);
    visitor.Field("networkWarningTimeThresholdS", networkWarningTimeThresholdS);
}

void MainServerPingStats::OnWake()
{
    if (!_source)
        _source = MakePlayerBackendRequestTimes();
}

void MainServerPingStats::OnFrame()
{
    if (!_source || !_source->Available())
        return;
    const int count = _source->CompletedRequestCount();
    // The count is stored even when it drops, so a client that starts over is measured from its
    // next request: 7, 0, 1 adds a measure at 1.
    const bool grew = count > _lastRequestCount;
    _lastRequestCount = count;
    if (!grew)
        return;
    const std::int64_t roundtrip = _source->LastRoundtripTime();
    _measures.push_back(roundtrip);
    // There are 1e7 ticks in a second: 6,000,000 is 0.6 s, which is long under the default
    // threshold of 0.5.
    if (static_cast<double>(roundtrip) / 1e7 > static_cast<double>(networkWarningTimeThresholdS))
        ++_longRequestCount;
}

void MainServerPingStats::SendStats()
{
    if (!_measures.empty()) {
        const double totalTicks = std::accumulate(_measures.begin(), _measures.end(), 0.0,
                                                  [](double sum, std::int64_t t) { return sum + static_cast<double>(t); });
        // There are 1e4 ticks in a millisecond: measures of 2,000,000 and 4,000,000 average to 300
        // ms.
        const double averageMs = totalTicks / static_cast<double>(_measures.size()) / 1e4;
        Statistics::Send(TelemetryEvents::MainServerStatus, {StatsFormat::Reachability(), StatsFormat::Number(averageMs, 0),
                                              std::to_string(_longRequestCount)});
    }
    _measures.clear();
    _longRequestCount = 0;
}

} // namespace qel
