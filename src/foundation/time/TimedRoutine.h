#pragma once

#include <coroutine>
#include <exception>
#include <functional>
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
class TimedRoutine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        TimedRoutine get_return_object() { return TimedRoutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept
        {
            struct Resume {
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
            return Resume{};
        }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        promise_type* root = this;            // the outermost routine's promise
        unsigned frames = 0;                  // root only: frames waited so far
        std::coroutine_handle<> leaf;          // root only: the innermost running routine
        std::coroutine_handle<> parent;        // the awaiting routine, if any
        std::exception_ptr exception;
    };

    TimedRoutine() = default;
    TimedRoutine(TimedRoutine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    TimedRoutine& operator=(TimedRoutine&& other) noexcept
    {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    ~TimedRoutine() { Destroy(); }

    bool IsDone() const { return !_handle || _handle.done(); }
    // Frames this routine (with the routines it awaited) has waited so far.
    unsigned Frames() const { return _handle ? _handle.promise().root->frames : 0; }

    // Runs the routine until it next waits for a frame or ends. Returns IsDone().
    bool Step()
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

    // Steps until done, calling `betweenFrames` after each step that did not finish.
    template <class F>
    void RunToEnd(F&& betweenFrames)
    {
        while (!Step())
            betweenFrames();
    }

    // Awaiting a routine runs it in place.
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
    explicit TimedRoutine(Handle handle) : _handle(handle) {}
    void Destroy()
    {
        if (_handle)
            _handle.destroy();
        _handle = {};
    }

    Handle _handle;
};

// `co_await NextFrame{}`: wait for the next Step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedRoutine::Handle routine) const noexcept { ++routine.promise().root->frames; }
    void await_resume() const noexcept {}
};

} // namespace qel
