/*
 * Drives the dispatcher at a fixed rate on the calling thread, waiting between frames on an event
 * that Stop sets, so a stop cuts the wait short. An exception from a frame goes to the engine log
 * and the loop continues.
 */
#include "foundation/async/HeadlessHostLoop.h"

#include "foundation/core/EngineLog.h"
#include "foundation/core/ExceptionText.h"
#include "foundation/async/VantorMainThreadDispatcher.h"

#include <chrono>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <string>

namespace qel {

HeadlessHostLoop::HeadlessHostLoop(VantorMainThreadDispatcher& dispatcher, double framesPerSecond)
    : _dispatcher(dispatcher), _framesPerSecond(framesPerSecond)
{
    // The negated test also rejects NaN, which a plain framesPerSecond <= 0.0 would let through.
    if (!(framesPerSecond > 0.0)) {
        throw std::invalid_argument("framesPerSecond");
    }
}

void HeadlessHostLoop::Run()
{
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / _framesPerSecond));
    auto next = Clock::now();
    while (!_stopRequested.load()) {
        RunFrame();
        // Stepping the schedule instead of restarting from now absorbs the frame's own run time:
        // at 20 frames per second, a 30 ms frame is followed by a 20 ms wait.
        next += frame;
        const auto now = Clock::now();
        if (next < now) {
            next = now; // fell behind: do not run a burst of frames to catch up
        } else {
            // Rounds up, since truncating a remaining 0.4 ms would give no wait and start the
            // frame early.
            _stopEvent.WaitFor(std::chrono::ceil<std::chrono::milliseconds>(next - now));
        }
    }
}

void HeadlessHostLoop::Stop()
{
    // The flag is set first, so a Run woken by the event finds it and leaves.
    _stopRequested.store(true);
    _stopEvent.Set();
}

void HeadlessHostLoop::RunFrame()
{
    ++_frameCount;
    try {
        _dispatcher.Update();
    } catch (...) {
        EngineLog::LogException(ExceptionText(std::current_exception()), {});
    }
}

EventToken HeadlessHostLoop::PrintEngineLogToStdout()
{
    return EngineLog::LogMessageReceivedThreaded().Subscribe(
        [](std::string_view condition, std::string_view stackTrace, EngineLog::LogType) {
            // Shared by all subscriptions, so messages logged from several threads don't
            // interleave.
            static std::mutex outputMutex;
            std::string text(condition);
            if (!stackTrace.empty()) {
                text += '\n';
                text += stackTrace;
            }
            text += '\n';
            std::lock_guard lock(outputMutex);
            std::fwrite(text.data(), 1, text.size(), stdout);
            std::fflush(stdout);
        });
}

} // namespace qel
