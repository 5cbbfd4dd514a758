#pragma once

#include "foundation/core/ThreadSafety.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace qel {

// Identifies one subscription of an Event; 0 is never a valid token.
using EventToken = std::uint64_t;

// A multicast event: handlers run synchronously on the raising thread, in subscription order.
// Subscribe, Unsubscribe, Clear and Raise may be called from any thread and from inside a
// handler:
// - a handler subscribed during a Raise is first called by the next Raise;
// - once Unsubscribe (or Clear) returns, the handler is not running on any other thread and is
//   never called again, not even later in a Raise in progress, so its owner may go away right
//   after. Unsubscribe waits for runs of the handler on other threads to finish; a run on the
//   calling thread itself (the handler unsubscribes itself, or another handler of a nested
//   Raise unsubscribes it) is not waited for, since it is further up the caller's own stack.
//   So a thread must not unsubscribe while holding something the handler waits for.
// Handler exceptions are not caught: they stop the Raise and reach the raiser.
//
// Locks: _mutex guards the subscription list and is never held while a handler runs; the
// running count of each subscription is atomic, so Raise takes no lock per handler.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // An empty handler is ignored and gets token 0.
    EventToken Subscribe(Handler handler) {
        if (!handler)
            return 0;
        auto entry = std::make_shared<Entry>();
        entry->handler = std::move(handler);
        MutexLock lock(_mutex);
        entry->token = ++_lastToken;
        auto next = std::make_shared<List>(*_list);
        next->push_back(entry);
        _list = std::move(next);
        return entry->token;
    }

    // Removes the subscription; unknown or spent tokens are ignored. Returns whether it was found.
    bool Unsubscribe(EventToken token) {
        if (token == 0)
            return false;
        std::shared_ptr<Entry> removed;
        {
            MutexLock lock(_mutex);
            auto it = std::find_if(_list->begin(), _list->end(),
                                   [token](const auto& e) { return e->token == token; });
            if (it == _list->end())
                return false;
            removed = *it;
            removed->active.store(false, std::memory_order_seq_cst);
            auto next = std::make_shared<List>();
            next->reserve(_list->size() - 1);
            for (const auto& e : *_list)
                if (e != removed)
                    next->push_back(e);
            _list = std::move(next);
        }
        WaitForOtherRuns(*removed);
        return true;
    }

    void Clear() {
        std::shared_ptr<const List> removed;
        {
            MutexLock lock(_mutex);
            for (const auto& e : *_list)
                e->active.store(false, std::memory_order_seq_cst);
            removed = std::exchange(_list, std::make_shared<List>());
        }
        for (const auto& e : *removed)
            WaitForOtherRuns(*e);
    }

    bool HasSubscribers() const {
        MutexLock lock(_mutex);
        return !_list->empty();
    }

    std::size_t Count() const {
        MutexLock lock(_mutex);
        return _list->size();
    }

    // Arguments are passed as given to every handler, so a handler must not move from them.
    template <class... CallArgs>
    void Raise(CallArgs&&... args) const {
        std::shared_ptr<const List> snapshot;
        {
            MutexLock lock(_mutex);
            if (_list->empty())
                return;
            snapshot = _list;
        }
        for (const auto& e : *snapshot) {
            // Counted before the check: an Unsubscribe that cleared `active` after the check
            // sees the count and waits (both sequentially consistent).
            RunGuard run(*e);
            if (e->active.load(std::memory_order_seq_cst))
                e->handler(args...);
        }
    }

private:
    struct Entry {
        Handler handler;
        EventToken token = 0;
        std::atomic<bool> active{true};
        std::atomic<int> running{0};  // runs in progress, on all threads
    };
    using List = std::vector<std::shared_ptr<Entry>>;

    // The subscriptions whose handler runs on this thread, innermost last.
    static std::vector<const Entry*>& RunningHere() {
        thread_local std::vector<const Entry*> running;
        return running;
    }

    // One run of a subscription's handler on this thread, counted for the whole Raise step.
    class RunGuard {
    public:
        explicit RunGuard(Entry& entry) : _entry(entry) {
            _entry.running.fetch_add(1, std::memory_order_seq_cst);
            RunningHere().push_back(&_entry);
        }
        ~RunGuard() {
            RunningHere().pop_back();
            _entry.running.fetch_sub(1, std::memory_order_seq_cst);
            _entry.running.notify_all();
        }
        RunGuard(const RunGuard&) = delete;
        RunGuard& operator=(const RunGuard&) = delete;

    private:
        Entry& _entry;
    };

    // Waits until the only runs of `entry` left are this thread's own.
    static void WaitForOtherRuns(Entry& entry) {
        const auto& here = RunningHere();
        const int own = static_cast<int>(std::count(here.begin(), here.end(), &entry));
        for (int running = entry.running.load(std::memory_order_seq_cst); running > own;
             running = entry.running.load(std::memory_order_seq_cst))
            entry.running.wait(running, std::memory_order_seq_cst);
    }

    mutable Mutex _mutex;
    std::shared_ptr<const List> _list QEL_GUARDED_BY(_mutex) = std::make_shared<List>();
    EventToken _lastToken QEL_GUARDED_BY(_mutex) = 0;
};

} // namespace qel
