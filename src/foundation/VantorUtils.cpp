/*
 * Turns a callback-style AsyncOperation into an awaitable task yielding true; a null operation
 * counts as finished.
 */
#include "foundation/VantorUtils.h"

namespace qel {

Task<bool> VantorUtils::AsTask(std::shared_ptr<AsyncOperation> operation)
{
    if (!operation || operation->IsDone()) {
        co_return true;
    }
    // An operation that finishes after the check above still resumes the task, since OnCompleted
    // then calls back at once.
    co_return co_await FromCallback<bool>([operation](Completion<bool> completion) {
        operation->OnCompleted([completion] { completion.SetResult(true); });
    });
}

} // namespace qel
