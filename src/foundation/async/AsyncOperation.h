#pragma once

#include "foundation/core/ThreadSafety.h"
#include "foundation/async/IAsyncOperation.h"

#include <functional>
#include <vector>

namespace qel {

// An engine asynchronous operation (a scene unload, a bundle load, a web request): progress
// from 0 to 1 and one completion. The engine side calls SetProgress and Complete; readers poll
// or attach a callback; progress displays see it as an IAsyncOperation. Thread-safe.
// Locks: _stateMutex, never held while a callback runs.
class AsyncOperation : public IAsyncOperation {
public:
    AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    bool IsDone() const override;
    float Progress() const override;

    void SetProgress(float progress);
    // Marks the operation done (progress 1) and runs the attached callbacks once, in order, on
    // the calling thread. Later calls do nothing.
    void Complete();

    // Runs `callback` at completion, or at once on the calling thread when already done.
    void OnCompleted(std::function<void()> callback);

private:
    mutable Mutex _stateMutex;
    bool _done QEL_GUARDED_BY(_stateMutex) = false;
    float _progress QEL_GUARDED_BY(_stateMutex) = 0.0f;
    std::vector<std::function<void()>> _callbacks;
};

} // namespace qel
