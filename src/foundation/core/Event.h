#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace qel {

// Identifies one subscription of an Event; 0 is never a valid token.
using EventToken = std::uint64_t;

// A multicast event: handlers run synchronously on the raising thread, in subscription order.
// Subscribe, Unsubscribe and Raise may be called from any thread and from inside a handler:
// - a handler subscribed during a Raise is first called by the next Raise;
// - a handler unsubscribed during a Raise (by itself or by another handler) is not called
//   again, not even later in the same Raise, so its owner may go away right after Unsubscribe.
// Handler exceptions are not caught: they stop the Raise and reach the raiser.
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
        std::lock_guard lock(_mutex);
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
        std::lock_guard lock(_mutex);
        auto it = std::find_if(_list->begin(), _list->end(),
                               [token](const auto& e) { return e->token == token; });
        if (it == _list->end())
            return false;
        (*it)->active.store(false, std::memory_order_release);
        auto next = std::make_shared<List>();
        next->reserve(_list->size() - 1);
        for (const auto& e : *_list)
            if (e->token != token)
                next->push_back(e);
        _list = std::move(next);
        return true;
    }

    void Clear() {
        std::lock_guard lock(_mutex);
        for (const auto& e : *_list)
            e->active.store(false, std::memory_order_release);
        _list = std::make_shared<List>();
    }

    bool HasSubscribers() const {
        std::lock_guard lock(_mutex);
        return !_list->empty();
    }

    std::size_t Count() const {
        std::lock_guard lock(_mutex);
        return _list->size();
    }

    // Arguments are passed as given to every handler, so a handler must not move from them.
    template <class... CallArgs>
    void Raise(CallArgs&&... args) const {
        std::shared_ptr<const List> snapshot;
        {
            std::lock_guard lock(_mutex);
            if (_list->empty())
                return;
            snapshot = _list;
        }
        for (const auto& e : *snapshot)
            if (e->active.load(std::memory_order_acquire))
                e->handler(args...);
    }

private:
    struct Entry {
        Handler handler;
        EventToken token = 0;
        std::atomic<bool> active{true};
    };
    using List = std::vector<std::shared_ptr<Entry>>;

    mutable std::mutex _mutex;
    std::shared_ptr<const List> _list = std::make_shared<List>();
    EventToken _lastToken = 0;
};

} // namespace qel
