#pragma once

#include "foundation/async/NestedCoroutine.h"

#include <coroutine>
#include <exception>
#include <utility>

namespace qel {

// The engine's frame-stepped routine: a coroutine that runs on the main thread inside the frame
// loop and suspends until the next frame with `co_await NextFrame{}`. A routine may await
// another routine, which then runs in place until it ends (its frames are the caller's).
// Step() advances a started routine by one frame; an exception thrown inside a routine leaves
// it finished and is rethrown by Step(). Not thread-safe: one thread steps a routine.
//
// This is not the asynchronous task model of the project (foundation/Task.h); it serves the
// loaders that the frame loop drives step by step.
struct TimedRoutinePromise;

class TimedRoutine : public NestedCoroutine<TimedRoutinePromise> {
public:
    using promise_type = TimedRoutinePromise;

    TimedRoutine() = default;

    // Frames this routine (with the routines it awaited) has waited so far.
    unsigned Frames() const;

    // Runs the routine until it next waits for a frame or ends. Returns IsDone().
    bool Step();

    // Steps until done, calling `betweenFrames` after each step that did not finish.
    template <class F>
    void RunToEnd(F&& betweenFrames)
    {
        while (!Step())
            betweenFrames();
    }

private:
    friend struct NestedPromise<TimedRoutinePromise, TimedRoutine>;
    explicit TimedRoutine(Handle handle) : NestedCoroutine(handle) {}
};

struct TimedRoutinePromise : NestedPromise<TimedRoutinePromise, TimedRoutine> {
    unsigned frames = 0; // root only: frames waited so far
};

inline unsigned TimedRoutine::Frames() const { return _handle ? _handle.promise().root->frames : 0; }

inline bool TimedRoutine::Step()
{
    if (IsDone())
        return true;
    promise_type& p = _handle.promise();
    std::coroutine_handle<> next = p.leaf ? p.leaf : _handle;
    next.resume();
    if (_handle.done() && p.exception)
        std::rethrow_exception(std::exchange(p.exception, nullptr));
    return IsDone();
}

// `co_await NextFrame{}`: wait for the next Step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<TimedRoutinePromise> routine) const noexcept { ++routine.promise().root->frames; }
    void await_resume() const noexcept {}
};

} // namespace qel
