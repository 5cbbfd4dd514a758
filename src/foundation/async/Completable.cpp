#include "foundation/async/Completable.h"

#include <utility>

namespace qel {

void Completable::AddOnComplete(std::function<void()> action)
{
    if (_completed) {
        action();
        return;
    }
    if (_listeners == nullptr)
        _listeners = std::make_unique<std::deque<std::function<void()>>>();
    _listeners->push_back(std::move(action));
}

void Completable::Complete()
{
    if (_completed) {
        return;
    }
    _completed = true;
    if (_listeners == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < _listeners->size(); ++i) {
        (*_listeners)[i]();
    }
    _listeners->clear();
}

} // namespace qel
