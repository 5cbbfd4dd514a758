#pragma once

#include "foundation/core/ThreadSafety.h"
#include "foundation/core/Event.h"
#include "foundation/core/GameError.h"
#include "foundation/async/IServerCallResult.h"

#include <any>
#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace qel {

// Completion object of a long operation: completes once, with optional data or with a
// GameError, and carries a progress description for loading displays. Shared by the operation
// and its watchers (hold it in a std::shared_ptr). Completion and its callbacks run on the
// completing thread; only the first completion counts.
// Locks: _mutex, never held while a completion callback runs.
class AsyncOpResult {
public:
    class IProgressInfo {
    public:
        virtual ~IProgressInfo() = default;
        virtual std::string GetProgressName() const = 0;
        virtual std::string GetProgressString() const = 0;
        virtual float GetCurrent() const = 0;
        virtual float GetMax() const = 0;
    };

    // Completes the wrapped result from a server call: a non-null GameError fails it, any other
    // value (also an empty one) succeeds with that value as data. Without a result it does nothing.
    class ServerCallResultWrapper final : public IServerCallResult {
    public:
        explicit ServerCallResultWrapper(std::shared_ptr<AsyncOpResult> asyncOpResult)
            : _asyncOpResult(std::move(asyncOpResult)) {}
        void OnServerCall(const std::any& resultData) override;

    private:
        std::shared_ptr<AsyncOpResult> _asyncOpResult;
    };

    using Callback = std::function<void(AsyncOpResult&)>;

    AsyncOpResult();
    AsyncOpResult(const AsyncOpResult&) = delete;
    AsyncOpResult& operator=(const AsyncOpResult&) = delete;

    bool Completed() const { return _completed.load(std::memory_order_acquire); }
    bool IsSuccess() const { return _isSuccess.load(std::memory_order_acquire); }
    // Meaningful once completed; never changes afterwards.
    const std::any& Data() const { return _data; }
    template <class T>
    const T* DataAs() const {
        return std::any_cast<T>(&_data);
    }
    const GameError& Error() const { return _error; }
    // The error's user message, or "" when no error is set.
    std::string ErrorText() const;

    std::shared_ptr<IProgressInfo> ProgressInfo() const;
    // Null installs a placeholder named "".
    void AssignProgressInfo(std::shared_ptr<IProgressInfo> info);

    // Raised once, at completion, with the result. A callback added after completion is never
    // called by the event; use CallOnComplete for that.
    Event<AsyncOpResult&>& OnComplete() { return _onComplete; }
    // Calls `callback` at once when completed, otherwise at completion after earlier callbacks.
    void CallOnComplete(Callback callback);

    void CompleteOk(std::any data = {});
    void CompleteFail(std::string errorCode, std::exception_ptr exception = nullptr);
    void CompleteFail(GameError error);

private:
    void Complete(bool success, std::any data, GameError error);

    // Guards the completion test-and-set against CallOnComplete and the progress info.
    mutable Mutex _mutex;
    std::atomic<bool> _completed{false};
    std::atomic<bool> _isSuccess{false};
    // Written once under _mutex before _completed is set; read after it is seen set.
    std::any _data;
    GameError _error;
    std::shared_ptr<IProgressInfo> _progressInfo QEL_GUARDED_BY(_mutex);
    Event<AsyncOpResult&> _onComplete;
};

} // namespace qel
