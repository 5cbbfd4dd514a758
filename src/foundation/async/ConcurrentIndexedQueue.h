#pragma once

#include "foundation/core/ThreadSafety.h"
#include <atomic>
#include <deque>
#include <functional>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace qel {

// A first-in first-out queue that also finds its values by key. Enqueue, Dequeue and Find are
// serialized by the queue's own lock (_queueMutex, a leaf: nothing else is taken under it) and may be called from any thread; Count reads without it.
// K must be hashable; V is usually a shared_ptr (Find gives an empty V when absent).
template <class K, class V>
class ConcurrentIndexedQueue {
public:
    explicit ConcurrentIndexedQueue(std::function<K(const V&)> value2Key) : _value2Key(std::move(value2Key)) {}

    int Count() const { return _count.load(); }

    // Throws std::invalid_argument and changes nothing when the key is already queued.
    void Enqueue(V item)
    {
        K key = _value2Key(item);
        MutexLock lock(_queueMutex);
        if (_indexes.count(key) != 0) {
            throw std::invalid_argument("An item with the same key has already been added");
        }
        _indexes.emplace(std::move(key), item);
        _values.push_back(std::move(item));
        ++_count;
    }

    // The oldest value; throws std::out_of_range when nothing is queued.
    V Dequeue()
    {
        MutexLock lock(_queueMutex);
        if (_values.empty()) {
            throw std::out_of_range("ConcurrentIndexedQueue is empty");
        }
        V item = std::move(_values.front());
        _values.pop_front();
        _indexes.erase(_value2Key(item));
        --_count;
        return item;
    }

    V Find(const K& key) const
    {
        MutexLock lock(_queueMutex);
        const auto it = _indexes.find(key);
        return it == _indexes.end() ? V{} : it->second;
    }

private:
    mutable Mutex _queueMutex;
    std::unordered_map<K, V> _indexes QEL_GUARDED_BY(_queueMutex);
    std::deque<V> _values QEL_GUARDED_BY(_queueMutex);
    std::atomic<int> _count{0};
    std::function<K(const V&)> _value2Key;
};

} // namespace qel
