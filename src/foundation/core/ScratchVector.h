#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace qel {

// A cleared std::vector<T> borrowed from the calling thread's pool for one scope and given back
// with its storage when the scope ends, so hot paths that need a short list do not allocate
// once the pool is warm. Scopes may nest (each borrows its own vector). Not for crossing
// threads: the vector belongs to the thread that made the scratch.
template <class T>
class ScratchVector {
public:
    ScratchVector()
    {
        std::vector<std::vector<T>>& free = Free();
        if (!free.empty()) {
            _items = std::move(free.back());
            free.pop_back();
        }
        _items.clear();
    }
    ~ScratchVector() { Free().push_back(std::move(_items)); }
    ScratchVector(const ScratchVector&) = delete;
    ScratchVector& operator=(const ScratchVector&) = delete;

    std::vector<T>& operator*() { return _items; }
    std::vector<T>* operator->() { return &_items; }

private:
    static std::vector<std::vector<T>>& Free()
    {
        thread_local std::vector<std::vector<T>> free;
        return free;
    }

    std::vector<T> _items;
};

} // namespace qel
