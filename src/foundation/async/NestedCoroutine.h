#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace qel {

// The machinery that the frame-stepped routines share: a lazy coroutine that may await another
// of its kind, which then runs in place until it ends (the callee's waits are the caller's; its
// failure reaches the caller at the co_await). The outermost coroutine's promise ("root") keeps
// the innermost running one ("leaf"), which is where a stepper resumes.
//
// `Promise` derives from NestedPromise<Promise, Object>; `Object` derives from
// NestedCoroutine<Promise> and is constructible from its handle by NestedPromise.
template <class Promise, class Object>
struct NestedPromise {
    using Handle = std::coroutine_handle<Promise>;

    Object get_return_object() { return Object(Handle::from_promise(static_cast<Promise&>(*this))); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept
    {
        struct ResumeParent {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle self) noexcept
            {
                Promise& p = self.promise();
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

    Promise* root = static_cast<Promise*>(this); // the outermost coroutine's promise
    std::coroutine_handle<> leaf;                // root only: the innermost running coroutine
    std::coroutine_handle<> parent;              // the awaiting coroutine, if any
    std::exception_ptr exception;
};

// The move-only owner of one such coroutine: destroys its frame when it goes.
template <class Promise>
class NestedCoroutine {
public:
    using Handle = std::coroutine_handle<Promise>;

    NestedCoroutine() = default;
    NestedCoroutine(NestedCoroutine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    NestedCoroutine& operator=(NestedCoroutine&& other) noexcept
    {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    ~NestedCoroutine() { Destroy(); }

    bool IsDone() const { return !_handle || _handle.done(); }

    // Awaiting one inside another runs it in place.
    bool await_ready() const noexcept { return IsDone(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> caller) noexcept
    {
        Promise& child = _handle.promise();
        Promise& parent = caller.promise();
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

protected:
    explicit NestedCoroutine(Handle handle) : _handle(handle) {}
    void Destroy()
    {
        if (_handle)
            _handle.destroy();
        _handle = {};
    }

    Handle _handle;
};

} // namespace qel
