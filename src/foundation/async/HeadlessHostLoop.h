#pragma once

#include "foundation/core/Event.h"
#include "foundation/async/ManualResetEvent.h"

#include <atomic>
#include <cstdint>

namespace qel {

class VantorMainThreadDispatcher;

// The main loop of a headless host (battle server, bot service, load test, tests): runs the
// dispatcher's frame at a fixed rate on the thread that calls Run. A failure escaping a frame
// is written to the engine log as an uncaught exception (reaching
// VantorExceptionDispatcher::OnException) and the loop goes on, as the engine's would.
class HeadlessHostLoop {
public:
    // `dispatcher` must outlive the loop.
    HeadlessHostLoop(VantorMainThreadDispatcher& dispatcher, double framesPerSecond);

    // Runs frames until Stop; returns after the frame in which Stop was seen.
    void Run();
    // Any thread, also from inside a frame.
    void Stop();
    // One frame now, without waiting.
    void RunFrame();

    std::uint64_t FrameCount() const { return _frameCount.load(); }

    // Prints every engine-log message to standard output, one line per message (with the stack
    // trace, when there is one, on the following lines). Returns the subscription.
    static EventToken PrintEngineLogToStdout();

private:
    VantorMainThreadDispatcher& _dispatcher;
    double _framesPerSecond;
    std::atomic<bool> _stopRequested{false};
    ManualResetEvent _stopEvent;
    std::atomic<std::uint64_t> _frameCount{0};
};

} // namespace qel
