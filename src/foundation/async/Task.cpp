/*
 * Supplies the executors that tasks run on and carries failures between error values, exceptions
 * and the engine log.
 */
#include "foundation/async/Task.h"

#include "foundation/core/EngineLog.h"
#include "foundation/core/ExceptionText.h"

#include <algorithm>
#include <thread>

namespace qel {

MainThreadExecutor MainThread()
{
    return MainThreadExecutor(VantorMainThreadDispatcher::Instance());
}

boost::asio::thread_pool& SharedThreadPool()
{
    // hardware_concurrency may return 0 when the count is unknown; the floor of two covers that.
    static boost::asio::thread_pool pool(std::max(2u, std::thread::hardware_concurrency()));
    return pool;
}

void ThrowIfError(const GameError& error)
{
    if (error) {
        throw GameException(error);
    }
}

void ReportUnhandledTaskFailure(std::exception_ptr failure)
{
    EngineLog::LogException(ExceptionText(failure), {});
}

} // namespace qel
