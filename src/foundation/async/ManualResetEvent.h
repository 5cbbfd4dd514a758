#pragma once

#include "foundation/core/ThreadSafety.h"
#include <chrono>
#include <condition_variable>

namespace qel {

// A flag that threads wait on: stays set until Reset, releasing every waiter meanwhile.
// Locks: _mutex, a leaf (nothing else is taken under it).
class ManualResetEvent {
public:
    explicit ManualResetEvent(bool initiallySet = false) : _set(initiallySet) {}
    ManualResetEvent(const ManualResetEvent&) = delete;
    ManualResetEvent& operator=(const ManualResetEvent&) = delete;

    void Set();
    void Reset();
    bool IsSet() const;
    void Wait();
    // True when the event was set before the time ran out.
    bool WaitFor(std::chrono::milliseconds timeout);

private:
    mutable Mutex _mutex;
    std::condition_variable _changed;
    bool _set QEL_GUARDED_BY(_mutex);
};

} // namespace qel
