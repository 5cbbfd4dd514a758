#pragma once

#include "foundation/core/ThreadSafety.h"
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace boost::asio {
class execution_context;
}

namespace qel {

// Runs, once per frame on the main thread, the actions other threads posted with Invoke and
// then the per-frame callbacks registered with CallOnUpdate. The host creates one before any
// other thread posts and keeps it for the whole run; the first one created while none is
// registered becomes Instance(), later copies stay unregistered and unused.
//
// Threads: Invoke from any thread; everything else on the main thread (the one calling
// Update). Posting never waits for the actions of a running drain.
// Locks: _instanceMutex, then _executionQueueMutex, a leaf; neither held while an action runs.
class VantorMainThreadDispatcher {
public:
    using Action = std::function<void()>;
    using UpdateToken = std::uint64_t;

    VantorMainThreadDispatcher();
    ~VantorMainThreadDispatcher();
    VantorMainThreadDispatcher(const VantorMainThreadDispatcher&) = delete;
    VantorMainThreadDispatcher& operator=(const VantorMainThreadDispatcher&) = delete;

    // True while the application is paused; written by the main thread, read anywhere.
    static bool IsApplicationPaused() { return _isApplicationPaused.load(std::memory_order_relaxed); }
    void OnApplicationPause(bool paused) { _isApplicationPaused.store(paused, std::memory_order_relaxed); }

    // Any thread. Runs `action` once on the main thread at the next Update (or in the current
    // drain when the main thread posts from inside it), after everything posted before.
    void Invoke(Action action);

    // Main thread. A callback registered twice runs twice per frame; each registration has its
    // own token, and RemoveFromUpdate removes that one registration (unknown tokens: nothing).
    UpdateToken CallOnUpdate(Action action);
    void RemoveFromUpdate(UpdateToken token);

    // The registered dispatcher; throws std::runtime_error when none is registered.
    static VantorMainThreadDispatcher& Instance();
    // Any thread. Invoke on the registered dispatcher, or false (and `action` dropped, on the
    // calling thread) when none is registered: a worker that may outlive the host's main loop
    // posts its end this way instead of keeping a dispatcher pointer that may be gone by then.
    static bool InvokeOnInstance(Action action);
    // RemoveFromUpdate on the registered dispatcher, or nothing when none is registered.
    static void SafeRemoveFromUpdate(UpdateToken token);

    // The per-frame update. Drains the posted actions (also those the drain posts itself),
    // then runs the per-frame callbacks by index, re-reading their count before each one.
    // Nothing is caught: a failing action leaves the update, the actions after it stay queued
    // for the next frame and the callbacks are skipped this frame; a failing callback skips
    // the callbacks after it.
    void Update();

    // The execution context that main-thread executors name (see foundation/Task.h).
    boost::asio::execution_context& ExecutionContext();

private:
    struct UpdateEntry {
        UpdateToken token;
        std::shared_ptr<Action> action;
    };

    Mutex _executionQueueMutex;
    std::deque<Action> _executionQueue QEL_GUARDED_BY(_executionQueueMutex);
    std::deque<Action> _draining;                 // main thread: the drain in progress
    std::atomic<std::thread::id> _drainingThread; // set while a drain runs
    std::vector<UpdateEntry> _onUpdate;
    UpdateToken _lastToken = 0;
    std::unique_ptr<boost::asio::execution_context> _executionContext;

    // Held by InvokeOnInstance while it posts and by the destructor while it unregisters, so
    // that a dispatcher is never posted to as it goes. Before _executionQueueMutex.
    static Mutex _instanceMutex;
    static std::atomic<VantorMainThreadDispatcher*> _instance;
    static std::atomic<bool> _isApplicationPaused;
};

} // namespace qel
