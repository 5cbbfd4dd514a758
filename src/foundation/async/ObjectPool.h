#pragma once

#include <functional>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

namespace qel {

// Keeps objects for reuse; safe to use from several threads at once. No size limit and no order.
// The pool neither resets nor checks what it is given: owners reset an object before PutObject
// and return it once. T is usually a std::unique_ptr (the pool then owns the waiting objects).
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
            std::lock_guard lock(_objectsMutex);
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
        std::lock_guard lock(_objectsMutex);
        _objects.push_back(std::move(item));
    }

    std::size_t Count() const
    {
        std::lock_guard lock(_objectsMutex);
        return _objects.size();
    }

private:
    mutable std::mutex _objectsMutex;
    std::vector<T> _objects;
    Generator _objectGenerator;
};

} // namespace qel
