#pragma once

#include <deque>
#include <functional>
#include <memory>

namespace qel {

// A completion flag with listeners (base of the battle action queue). One thread only.
class Completable {
public:
    Completable() = default;
    virtual ~Completable() = default;

    // Runs `action` at once when completed; otherwise it waits for the next Complete.
    void AddOnComplete(std::function<void()> action);

protected:
    // When not yet completed: marks completed, runs the waiting listeners in order (also those
    // added while they run), each once, and forgets them. Safe to re-enter from a listener: a
    // nested completion leaves the rest to the run in progress.
    void Complete();
    // Listeners added from now on wait for the next Complete.
    void Uncomplete() { _completed = false; }

    bool IsCompleted() const { return _completed; }

private:
    // A deque keeps running entries in place; made for the first listener that has to wait,
    // so a completable that never has one allocates nothing.
    std::unique_ptr<std::deque<std::function<void()>>> _listeners;
    bool _completed = true;
    bool _completing = false;  // a run of the listeners is in progress
};

} // namespace qel
