/*
 * Turns a clock callback into a blocking wait that another thread can interrupt. Sleep registers a
 * callback and waits until it raises the fired counter or Interrupt sets its flag, which is never
 * cleared.
 */
#include "bots/PacedSleeper.h"

#include "foundation/time/ClockService.h"

#include <cmath>

namespace qel {

PacedSleeper::PacedSleeper(ClockService& clock, double pacing)
    : _clock(clock), _pacing(pacing < 0 ? 0 : pacing), _state(std::make_shared<State>())
{
}

PacedSleeper::~PacedSleeper()
{
    Interrupt();
}

bool PacedSleeper::Sleep(std::int64_t milliseconds)
{
    const auto ticks = static_cast<std::int64_t>(
        std::llround(static_cast<double>(milliseconds) * _pacing * static_cast<double>(ClockService::TICKS_IN_MILLISECOND)));
    std::unique_lock lock(_state->mutex);
    if (_state->interrupted)
        return false;
    if (ticks <= 0)
        return true;
    const std::uint64_t target = _state->fired + 1;
    // The callback holds the state weakly, so one that fires after the sleeper is gone does
    // nothing.
    std::weak_ptr<State> weak = _state;
    // The callback locks this mutex too, so it must be free while the clock is called.
    lock.unlock();
    const std::uint64_t id = _clock.RegisterCallDeltaTicks(
        [weak](std::int64_t, const std::any&) {
            if (auto state = weak.lock()) {
                {
                    std::lock_guard guard(state->mutex);
                    ++state->fired;
                }
                state->changed.notify_all();
            }
        },
        {}, ticks);
    lock.lock();
    _state->changed.wait(lock, [&] { return _state->fired >= target || _state->interrupted; });
    // If the timer fired as well, the wait counts as completed.
    const bool interrupted = _state->interrupted && _state->fired < target;
    lock.unlock();
    if (interrupted)
        _clock.Cancel(id);
    return !interrupted;
}

void PacedSleeper::Interrupt()
{
    {
        std::lock_guard lock(_state->mutex);
        _state->interrupted = true;
    }
    _state->changed.notify_all();
}

bool PacedSleeper::Interrupted() const
{
    std::lock_guard lock(_state->mutex);
    return _state->interrupted;
}

} // namespace qel
