/*
 * Funnels the ways of completing into Complete, which stores the outcome under _mutex, publishes
 * it through atomic flags and then raises the event unlocked. CallOnComplete takes the same lock
 * to decide between attaching a callback and running it directly.
 */
#include "foundation/async/AsyncOpResult.h"

#include "foundation/async/ProgressInfo.h"

namespace qel {

// The placeholder lets ProgressInfo return a non-null object before a real one is assigned.
AsyncOpResult::AsyncOpResult() : _progressInfo(std::make_shared<DummyProgressInfo>("")) {}

std::string AsyncOpResult::ErrorText() const { return _error ? _error.ToUserMessage() : std::string(); }

std::shared_ptr<AsyncOpResult::IProgressInfo> AsyncOpResult::ProgressInfo() const {
    MutexLock lock(_mutex);
    return _progressInfo;
}

void AsyncOpResult::AssignProgressInfo(std::shared_ptr<IProgressInfo> info) {
    if (!info)
        info = std::make_shared<DummyProgressInfo>("");
    MutexLock lock(_mutex);
    _progressInfo = std::move(info);
}

void AsyncOpResult::CallOnComplete(Callback callback) {
    if (!callback)
        return;
    {
        UniqueMutexLock lock(_mutex);
        // Testing and subscribing under one lock keeps Complete from slipping in between, which
        // would attach the callback after the only Raise. The lock also orders this read, so
        // relaxed is enough.
        if (!_completed.load(std::memory_order_relaxed)) {
            _onComplete.Subscribe(std::move(callback));
            return;
        }
    }
    callback(*this);
}

void AsyncOpResult::CompleteOk(std::any data) { Complete(true, std::move(data), GameError()); }

void AsyncOpResult::CompleteFail(std::string errorCode, std::exception_ptr exception) {
    Complete(false, {}, GameError(std::move(errorCode), std::move(exception)));
}

void AsyncOpResult::CompleteFail(GameError error) { Complete(false, {}, std::move(error)); }

void AsyncOpResult::Complete(bool success, std::any data, GameError error) {
    {
        MutexLock lock(_mutex);
        // Of two racing completions, the second finds the flag set and leaves the first outcome
        // intact.
        if (_completed.load(std::memory_order_relaxed))
            return;
        _data = std::move(data);
        _error = std::move(error);
        // Stored before _completed, so a thread that sees completion also sees the matching
        // success flag, data and error.
        _isSuccess.store(success, std::memory_order_release);
        _completed.store(true, std::memory_order_release);
    }
    // Callbacks stay attached; the event is raised only this once.
    _onComplete.Raise(*this);
}

void AsyncOpResult::ServerCallResultWrapper::OnServerCall(const std::any& resultData) {
    if (!_asyncOpResult)
        return;
    // A null GameError is no error at all: like an empty reply, it succeeds without data.
    if (const auto* error = std::any_cast<GameError>(&resultData))
        *error ? _asyncOpResult->CompleteFail(*error) : _asyncOpResult->CompleteOk();
    else
        _asyncOpResult->CompleteOk(resultData);
}

} // namespace qel
