#pragma once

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
// - WaitFrames{n} / NextFrame{}: resumes in the routine pass n frames later (n <= 0: no wait).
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
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitFrameEnd {};

// A multi-frame routine: a C++20 coroutine returning Routine, started through
// Component::StartRoutine (it dies with its host) or RoutineRunner::Start. It is lazy until
// started; starting runs it at once up to its first wait. Move-only; the runner owns a started
// routine. Main thread only. A failure inside a routine ends it and is written to the engine
// log with its host as context.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind : std::uint8_t { None, Seconds, Frames, Predicate, FrameEnd };

    struct promise_type {
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept
        {
            struct ResumeParent {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(Handle self) noexcept
                {
                    promise_type& p = self.promise();
                    if (p.parent) {
                        p.root->leaf = p.parent;
                        return p.parent;
                    }
                    return std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return ResumeParent{};
        }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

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
            promise_type* self;
            WaitKind kind;
            float seconds;
            std::int32_t frames;
            std::function<bool()> predicate;
            bool await_ready() const noexcept { return kind == WaitKind::None; }
            void await_suspend(Handle) noexcept
            {
                promise_type& r = *self->root;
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

        promise_type* root = this;      // the outermost routine's promise
        std::coroutine_handle<> leaf;   // root only: the innermost running routine
        std::coroutine_handle<> parent; // the awaiting routine, if any
        std::exception_ptr exception;
        // Root only: the current wait, as the runner reads it.
        WaitKind waitKind = WaitKind::None;
        bool waitArmed = false;
        float waitSeconds = 0;
        std::int32_t waitFrames = 0;
        std::function<bool()> waitPredicate;
        double waitUntilTime = 0;       // armed Seconds wait: the scaled time to reach
        std::int64_t waitFrame = 0;     // armed wait: the frame in which it began
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    ~Routine() { Destroy(); }

    bool IsDone() const { return !_handle || _handle.done(); }

    // Awaiting a routine inside another runs it in place.
    bool await_ready() const noexcept { return IsDone(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> caller) noexcept
    {
        promise_type& child = _handle.promise();
        promise_type& parent = caller.promise();
        child.root = parent.root;
        child.parent = caller;
        parent.root->leaf = _handle;
        return _handle;
    }
    void await_resume()
    {
        if (_handle && _handle.promise().exception)
            std::rethrow_exception(std::exchange(_handle.promise().exception, nullptr));
    }

private:
    friend class RoutineRunner;
    explicit Routine(Handle handle) : _handle(handle) {}
    void Destroy()
    {
        if (_handle)
            _handle.destroy();
        _handle = {};
    }

    Handle _handle;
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
