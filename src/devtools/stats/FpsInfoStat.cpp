/*
 * Feeds a meter in every frame and turns it into one event per period, so each event covers the
 * frames since the previous one.
 */
#include "devtools/stats/FpsInfoStat.h"

#include "devtools/stats/StatsFormat.h"
#include "engine/core/Engine.h"
#include "devtools/telemetry/TelemetryEvents.h"
#include "foundation/core/Statistics.h"

namespace qel {

std::vector<std::string> FpsInfoStat::GetStatsFromMeter(const FpsMeter& meter)
{
    // The order of the values is the event's layout. The longest frame goes from seconds to
    // milliseconds: 0.0334 gives "33".
    return {StatsFormat::Number(meter.CalcAvgFps(), 1),
            StatsFormat::Number(meter.CalcMeanFps(), 1),
            std::to_string(meter.TotalFrames()),
            std::to_string(meter.CountFramesWithFpsLessThan(30)),
            std::to_string(meter.CountFramesWithFpsLessThan(15)),
            StatsFormat::Number(static_cast<double>(meter.GetLongestFrame()) * 1000.0, 0)};
}

void FpsInfoStat::OnFrame()
{
    // Unscaled time keeps the figures true to real frames when game time is slowed or stopped.
    _meter.NewFrame(GetEngine().Time().UnscaledDeltaTime());
}

void FpsInfoStat::SendStats()
{
    Statistics::Send(TelemetryEvents::FpsInfo, GetStatsFromMeter(_meter));
    _meter.Reset();
}

} // namespace qel
