/*
 * Turns each delay into an absolute time on the frame clock; Update runs what is due and then
 * removes it.
 */
#include "foundation/time/SimpleTimerActionsQueue.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace qel {

SimpleTimerActionsQueue::SimpleTimerActionsQueue(FrameClock frameClock) : _frameClock(std::move(frameClock))
{
    if (!_frameClock) {
        throw std::invalid_argument("frameClock");
    }
}

void SimpleTimerActionsQueue::Register(float delta, std::function<void()> action)
{
    // With the clock at 10 and a delta of 0.5, the action is due at 10.5.
    _actions.push_back({_frameClock() + delta, std::move(action)});
}

bool SimpleTimerActionsQueue::Update()
{
    if (_actions.empty()) {
        return false;
    }
    const float now = _frameClock();
    for (TimeAndMethod& entry : _actions) {
        if (now >= entry.time && entry.method) {
            entry.method();
            // An empty method marks the entry as done; erasing waits for the loop to end, since it
            // would invalidate the iteration.
            entry.method = nullptr;
        }
    }
    std::erase_if(_actions, [](const TimeAndMethod& entry) { return !entry.method; });
    return true;
}

} // namespace qel
