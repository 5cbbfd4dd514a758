/*
 * Drives the derived samplers through one coroutine per component, which calls their SendStats
 * hook between waits.
 */
#include "devtools/stats/PeriodicStats.h"

#include "engine/prefabs/FieldVisitor.h"

namespace qel {

void PeriodicStats::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("autoStart", autoStart);
    visitor.Field("sendDelayS", sendDelayS);
}

void PeriodicStats::OnStart()
{
    if (autoStart)
        StartDelayed(sendDelayS);
}

void PeriodicStats::StartDelayed(std::int32_t firstDelayS)
{
    if (_started)
        return;
    // Set before the hook runs, so a StartDelayed call made from OnStartSending returns at the
    // check above and no second loop starts.
    _started = true;
    OnStartSending();
    StartRoutine(SendLoop(firstDelayS));
}

Routine PeriodicStats::SendLoop(std::int32_t firstDelayS)
{
    co_await WaitSeconds{static_cast<float>(firstDelayS)};
    for (;;) {
        SendStats();
        co_await WaitSeconds{static_cast<float>(sendDelayS)};
    }
}

} // namespace qel
