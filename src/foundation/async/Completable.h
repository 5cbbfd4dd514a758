#pragma once

#include <deque>
#include <functional>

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
    // added while they run) and forgets them.
    void Complete();
    // Listeners added from now on wait for the next Complete.
    void Uncomplete() { _completed = false; }

    bool IsCompleted() const { return _completed; }

private:
    std::deque<std::function<void()>> _listeners; // a deque keeps running entries in place
    bool _completed = true;
};

} // namespace qel
