#pragma once

#include <functional>
#include <vector>

namespace qel {

// A per-frame delay list for battle animations on the engine's frame clock (seconds). The
// owner calls Update once per frame while it plays. Main thread only; an action must not
// register into the queue that runs it.
class SimpleTimerActionsQueue {
public:
    using FrameClock = std::function<float()>;

    // `frameClock` gives the engine frame clock's current time in seconds.
    explicit SimpleTimerActionsQueue(FrameClock frameClock);

    void Register(float delta, std::function<void()> action);

    // False when nothing is registered. Otherwise runs every due action once, in registration
    // order, drops the entries that ran and returns true. Nothing is caught: a failing action
    // keeps its entry (it runs again at the next Update); those that ran before it are dropped
    // at the next complete pass.
    bool Update();

private:
    struct TimeAndMethod {
        float time;
        std::function<void()> method;
    };

    FrameClock _frameClock;
    std::vector<TimeAndMethod> _actions;
};

} // namespace qel
