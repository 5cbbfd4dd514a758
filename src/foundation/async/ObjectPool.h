#pragma once

#include "foundation/core/ThreadSafety.h"
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace qel {

// Keeps objects for reuse; safe to use from several threads at once. No size limit and no order.
// The pool neither resets nor checks what it is given: owners reset an object before PutObject
// and return it once. Locks: _objectsMutex alone, never held while the generator runs or
// around anything else. T is usually a std::unique_ptr (the pool then owns the waiting objects).
template <class T>
class ObjectPool {
public:
    using Generator = std::function<T()>;

    explicit ObjectPool(Generator objectGenerator) : _objectGenerator(std::move(objectGenerator))
    {
        if (!_objectGenerator) {
            throw std::invalid_argument("objectGenerator");
        }
    }

    // A pooled object, or a new one from the generator when none waits.
    T GetObject()
    {
        {
            MutexLock lock(_objectsMutex);
            if (!_objects.empty()) {
                T item = std::move(_objects.back());
                _objects.pop_back();
                return item;
            }
        }
        return _objectGenerator();
    }

    void PutObject(T item)
    {
        MutexLock lock(_objectsMutex);
        _objects.push_back(std::move(item));
    }

    std::size_t Count() const
    {
        MutexLock lock(_objectsMutex);
        return _objects.size();
    }

private:
    mutable Mutex _objectsMutex;
    std::vector<T> _objects QEL_GUARDED_BY(_objectsMutex);
    Generator _objectGenerator;
};

} // namespace qel
