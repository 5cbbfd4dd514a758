#pragma once

#include <functional>
#include <memory>

namespace qel {

class AsyncOpResult;

// Shows the loading overlay ("Processing") while an AsyncOpResult runs; on completion hides it,
// then shows the failure (UI::ShowError) or runs `onSuccess`. The result must complete (and be
// released) on the main thread (the client's operations do). An already complete result is
// handled within the call; one released by all its holders without completing hides its
// overlay when it goes. Static.
class UIAsyncOpHandler {
public:
    // Nothing for a null result; `onSuccess` may be empty.
    static void HandleUIAsyncOp(const std::shared_ptr<AsyncOpResult>& result,
                                std::function<void(AsyncOpResult&)> onSuccess);
};

} // namespace qel
