#pragma once

// The asynchronous model of the whole system.
//
// - Task<T> (boost::asio::awaitable<T>) is the one task type: a C++20 coroutine that starts when
//   it is spawned (Spawn) or awaited by another task. A task runs on the executor it was spawned
//   on, and every co_await of an asynchronous operation resumes on that same executor, whichever
//   thread completed the operation. In the client that executor is MainThreadExecutor: the
//   continuation runs inside VantorMainThreadDispatcher::Update, where game state may be
//   touched. Headless hosts spawn on a thread pool (SharedThreadPool(), or a strand of it when
//   a task's steps must not overlap).
// - Asynchronous operations follow Asio's completion-token model, so network code (Asio,
//   Beast) and main-thread continuations share one model: pass boost::asio::use_awaitable to
//   await an Asio operation; wrap a callback-style API with FromCallback.
// - Expected failures travel as GameException carrying a GameError (ThrowIfError); the awaiter
//   sees the exception at its co_await, the spawner in its completion handler. A failure that
//   reaches Spawn without a handler is written to the engine log as an uncaught exception, so
//   it reaches VantorExceptionDispatcher::OnException.
// - Compiler note (GCC 12): a lambda expression written inside a co_await operand is destroyed
//   twice when its captures have destructors (a shared_ptr, a string). Name the lambda in a
//   local first: `auto start = [p](Completion<int> c) {...}; int v = co_await FromCallback<int>(start);`.

#include "foundation/core/GameError.h"
#include "foundation/core/GameException.h"
#include "foundation/async/VantorMainThreadDispatcher.h"

#include <boost/asio/associated_executor.hpp>
#include <boost/asio/async_result.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/execution.hpp>
#include <boost/asio/execution_context.hpp>
#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace qel {

template <class T = void>
using Task = boost::asio::awaitable<T>;

using Executor = boost::asio::any_io_executor;

// Runs work on the main thread through VantorMainThreadDispatcher::Invoke: at the next frame,
// or in the current drain when posted from the main thread inside it. Never runs work inline.
class MainThreadExecutor {
public:
    // `dispatcher` must outlive every task spawned on this executor.
    explicit MainThreadExecutor(VantorMainThreadDispatcher& dispatcher) : _dispatcher(&dispatcher) {}

    boost::asio::execution_context& query(boost::asio::execution::context_t) const noexcept
    {
        return _dispatcher->ExecutionContext();
    }
    static constexpr boost::asio::execution::blocking_t query(boost::asio::execution::blocking_t) noexcept
    {
        return boost::asio::execution::blocking.never;
    }

    template <class F>
    void execute(F f) const
    {
        // Dispatcher actions are copyable; Asio's handlers are move-only.
        auto work = std::make_shared<std::decay_t<F>>(std::move(f));
        _dispatcher->Invoke([work] { (*work)(); });
    }

    bool operator==(const MainThreadExecutor& other) const noexcept { return _dispatcher == other._dispatcher; }
    bool operator!=(const MainThreadExecutor& other) const noexcept { return _dispatcher != other._dispatcher; }

private:
    VantorMainThreadDispatcher* _dispatcher; // non-owning
};

// The executor of the registered dispatcher (throws like VantorMainThreadDispatcher::Instance).
MainThreadExecutor MainThread();

// The process-wide pool for tasks of headless hosts; threads = hardware concurrency (at least 2).
// It does not grow: blocking loops get threads of their own.
boost::asio::thread_pool& SharedThreadPool();

// Throws GameException(error) for a non-null error.
void ThrowIfError(const GameError& error);

// Writes an escaped task failure to the engine log as an uncaught exception.
void ReportUnhandledTaskFailure(std::exception_ptr failure);

// Starts `task` on `executor`. `onDone(std::exception_ptr[, T])` runs on the task's executor.
template <class T, class OnDone>
void Spawn(const Executor& executor, Task<T> task, OnDone onDone)
{
    boost::asio::co_spawn(executor, std::move(task), std::move(onDone));
}

template <class T>
void Spawn(const Executor& executor, Task<T> task)
{
    if constexpr (std::is_void_v<T>) {
        boost::asio::co_spawn(executor, std::move(task), [](std::exception_ptr failure) {
            if (failure) {
                ReportUnhandledTaskFailure(failure);
            }
        });
    } else {
        boost::asio::co_spawn(executor, std::move(task), [](std::exception_ptr failure, const T&) {
            if (failure) {
                ReportUnhandledTaskFailure(failure);
            }
        });
    }
}

namespace detail {
template <class T>
struct CompletionSignature {
    using type = void(std::exception_ptr, T);
};
template <>
struct CompletionSignature<void> {
    using type = void(std::exception_ptr);
};
} // namespace detail

// The completing side of FromCallback: call exactly one of the setters, from any thread;
// later calls are ignored. Copies share one completion. When the last copy goes away without
// a result, the task fails with GameException("TaskAbandoned") instead of hanging forever.
template <class T>
class Completion {
public:
    using Resume = std::function<typename detail::CompletionSignature<T>::type>;

    explicit Completion(Resume resume) : _state(std::make_shared<State>(std::move(resume))) {}

    template <class... V>
    void SetResult(V&&... value) const
    {
        if (!_state->done.exchange(true)) {
            if constexpr (std::is_void_v<T>) {
                _state->resume(nullptr);
            } else {
                _state->resume(nullptr, T(std::forward<V>(value)...));
            }
        }
    }

    void SetException(std::exception_ptr failure) const
    {
        if (!_state->done.exchange(true)) {
            State::Fail(_state->resume, std::move(failure));
        }
    }

    void SetError(const GameError& error) const { SetException(std::make_exception_ptr(GameException(error))); }

private:
    struct State {
        explicit State(Resume r) : resume(std::move(r)) {}
        ~State()
        {
            if (!done.load()) {
                Fail(resume, std::make_exception_ptr(GameException(GameError("TaskAbandoned"))));
            }
        }
        static void Fail(Resume& resume, std::exception_ptr failure)
        {
            if constexpr (std::is_void_v<T>) {
                resume(std::move(failure));
            } else {
                resume(std::move(failure), T{});
            }
        }
        std::atomic<bool> done{false};
        Resume resume;
    };
    std::shared_ptr<State> _state;
};


// A task that completes when `start(Completion<T>)` (called at once, on the task's thread)
// or whoever it hands the completion to sets a result; an exception thrown by `start` fails the
// task. The awaiting task resumes on its own executor, which must outlive the completion.
// T must be default-constructible.
template <class T, class Start>
Task<T> FromCallback(Start start)
{
    using Signature = typename detail::CompletionSignature<T>::type;
    return boost::asio::async_initiate<const boost::asio::use_awaitable_t<>&, Signature>(
        [](auto handler, Start startFn) {
            auto executor = boost::asio::get_associated_executor(handler);
            auto shared = std::make_shared<decltype(handler)>(std::move(handler));
            typename Completion<T>::Resume resume;
            if constexpr (std::is_void_v<T>) {
                resume = [shared, executor](std::exception_ptr failure) {
                    boost::asio::post(executor, [shared, failure]() mutable { std::move (*shared)(failure); });
                };
            } else {
                resume = [shared, executor](std::exception_ptr failure, T value) {
                    boost::asio::post(executor, [shared, failure, value = std::move(value)]() mutable {
                        std::move (*shared)(failure, std::move(value));
                    });
                };
            }
            Completion<T> completion(std::move(resume));
            try {
                startFn(completion);
            } catch (...) {
                completion.SetException(std::current_exception()); // fails the task, once
            }
        },
        boost::asio::use_awaitable, std::move(start));
}

} // namespace qel
