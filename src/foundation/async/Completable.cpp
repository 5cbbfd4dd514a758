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
    if (_listeners == nullptr || _completing) {
        // A completion inside a listener's run leaves the waiting ones to the outer run.
        return;
    }
    _completing = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{_completing};
    // Each listener leaves the list before it runs: it runs once, and nothing a listener does
    // to the queue (clearing it, draining it again) can destroy it while it runs.
    while (!_listeners->empty()) {
        std::function<void()> listener = std::move(_listeners->front());
        _listeners->pop_front();
        listener();
    }
}

} // namespace qel
