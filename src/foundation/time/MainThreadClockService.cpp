/*
 * Forwards a due timer call to the main-thread dispatcher and logs any exception thrown during the
 * hand-over as fatal.
 */
#include "foundation/time/MainThreadClockService.h"

#include "foundation/core/ExceptionText.h"
#include "foundation/core/Log.h"
#include "foundation/async/VantorMainThreadDispatcher.h"

#include <memory>

namespace qel {

void MainThreadClockService::PerformCall(ClockServiceCallback callback, std::any data, std::int64_t time)
{
    try {
        // Callback and data share one heap block, so copying the lambda does not copy them.
        auto call = std::make_shared<std::pair<ClockServiceCallback, std::any>>(std::move(callback), std::move(data));
        VantorMainThreadDispatcher::Instance().Invoke([call, time] { call->first(time, call->second); });
    } catch (...) {
        Log::Fatal("ClockServer: PerformCall exception " + ExceptionText(std::current_exception()));
    }
}

} // namespace qel
