#pragma once

#include "foundation/async/NestedCoroutine.h"
#include "foundation/time/TimedRoutine.h" // NextFrame

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace qel {

class RoutineRunner;

// What a routine waits for, `co_await`-ed inside a Routine:
// - WaitSeconds{s}: s seconds of the scaled clock: resumes in the first routine pass of a later
//   frame at which the scaled time has reached the time of the wait plus s.
// - WaitFrames{n} / NextFrame{} (the one frame wait the foundation's routines share): resumes in the routine pass n frames later (n <= 0: no wait).
// - WaitUntil{predicate}: resumes in the first routine pass of a later frame in which the
//   predicate holds (it is asked once per pass; a throwing predicate fails the routine).
// - WaitFrameEnd{}: resumes in the end-of-frame pass (after tweens, before destroys) of this
//   frame, or of the next frame when that pass has already begun.
// - another Routine: runs it in place until it ends; its waits are the caller's, its failure
//   reaches the caller at the co_await.
struct WaitSeconds {
    float seconds = 0;
};
struct WaitFrames {
    std::int32_t frames = 1;
};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitFrameEnd {};

// A multi-frame routine: a C++20 coroutine returning Routine, started through
// Component::StartRoutine (it dies with its host) or RoutineRunner::Start. It is lazy until
// started; starting runs it at once up to its first wait. Move-only; the runner owns a started
// routine. Main thread only. A failure inside a routine ends it and is written to the engine
// log with its host as context.
struct RoutinePromise;

class Routine : public NestedCoroutine<RoutinePromise> {
public:
    using promise_type = RoutinePromise;

    enum class WaitKind : std::uint8_t { None, Seconds, Frames, Predicate, FrameEnd };

    Routine() = default;

private:
    friend class RoutineRunner;
    friend struct NestedPromise<RoutinePromise, Routine>;
    explicit Routine(Handle handle) : NestedCoroutine(handle) {}
};

struct RoutinePromise : NestedPromise<RoutinePromise, Routine> {
    using WaitKind = Routine::WaitKind;

    auto await_transform(WaitSeconds wait) { return Suspend(WaitKind::Seconds, wait.seconds, 0, {}); }
    auto await_transform(WaitFrames wait)
    {
        return Suspend(wait.frames > 0 ? WaitKind::Frames : WaitKind::None, 0, wait.frames, {});
    }
    auto await_transform(NextFrame) { return Suspend(WaitKind::Frames, 0, 1, {}); }
    auto await_transform(WaitUntil wait) { return Suspend(WaitKind::Predicate, 0, 0, std::move(wait.predicate)); }
    auto await_transform(WaitFrameEnd) { return Suspend(WaitKind::FrameEnd, 0, 0, {}); }
    Routine&& await_transform(Routine&& child) noexcept { return std::move(child); }

    // The suspension point every wait goes through: records the wait on the root promise,
    // where the runner reads it.
    struct WaitAwaiter {
        RoutinePromise* self;
        WaitKind kind;
        float seconds;
        std::int32_t frames;
        std::function<bool()> predicate;
        bool await_ready() const noexcept { return kind == WaitKind::None; }
        void await_suspend(std::coroutine_handle<RoutinePromise>) noexcept
        {
            RoutinePromise& r = *self->root;
            r.waitKind = kind;
            r.waitSeconds = seconds;
            r.waitFrames = frames;
            r.waitPredicate = std::move(predicate);
            r.waitArmed = false; // the runner fixes the deadline when the resume returns
        }
        void await_resume() const noexcept {}
    };
    WaitAwaiter Suspend(WaitKind kind, float seconds, std::int32_t frames, std::function<bool()> predicate)
    {
        return WaitAwaiter{this, kind, seconds, frames, std::move(predicate)};
    }

    // Root only: the current wait, as the runner reads it.
    WaitKind waitKind = WaitKind::None;
    bool waitArmed = false;
    float waitSeconds = 0;
    std::int32_t waitFrames = 0;
    std::function<bool()> waitPredicate;
    double waitUntilTime = 0;   // armed Seconds wait: the scaled time to reach
    std::int64_t waitFrame = 0; // armed wait: the frame in which it began
};

// A started routine, as its starter sees it. Cheap to copy; a handle must not outlive the
// engine whose runner made it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    // False once the routine ended, failed or was stopped (and for an empty handle).
    bool IsRunning() const;
    // Stops the routine (it does not run again; its frame is freed at once, or right after it
    // next suspends when it is the routine running now). Nothing for an ended routine.
    void Stop();
    explicit operator bool() const { return IsRunning(); }

private:
    friend class RoutineRunner;
    RoutineHandle(RoutineRunner* runner, std::uint64_t id) : _runner(runner), _id(id) {}
    RoutineRunner* _runner = nullptr; // the engine's runner
    std::uint64_t _id = 0;
};

} // namespace qel
