/*
 * Passes two sources of the pause state, a direct call and a check in each frame, through one
 * change filter, so whichever notices first sends the event.
 */
#include "devtools/stats/AppStatusStats.h"

#include "foundation/async/VantorMainThreadDispatcher.h"
#include "devtools/telemetry/TelemetryEvents.h"
#include "foundation/core/Statistics.h"

namespace qel {

void AppStatusStats::OnApplicationPause(bool paused)
{
    // Before any report the state counts as active, so a first call with false sends nothing.
    if (_paused.value_or(false) == paused)
        return;
    _paused = paused;
    Statistics::Send(TelemetryEvents::AppStatus, {paused ? "Minimized" : "Active"});
}

void AppStatusStats::OnFrame()
{
    OnApplicationPause(VantorMainThreadDispatcher::IsApplicationPaused());
}

} // namespace qel
