/*
 * Bridges an engine operation's completion callback to a task that can be awaited.
 */
#include "foundation/async/VantorUtils.h"

namespace qel {

Task<bool> VantorUtils::AsTask(std::shared_ptr<AsyncOperation> operation)
{
    if (!operation || operation->IsDone()) {
        co_return true;
    }
    // Named steps: GCC 12 mishandles temporaries inside co_await / co_return expressions.
    std::weak_ptr<AsyncOperation> weak = operation;
    // The starter holds the operation weakly and so does not prolong its life; one that is already
    // gone counts as completed.
    auto start = [weak](Completion<bool> completion) {
        if (auto op = weak.lock()) {
            op->OnCompleted([completion] { completion.SetResult(true); });
        } else {
            completion.SetResult(true);
        }
    };
    Task<bool> completed = FromCallback<bool>(std::move(start));
    const bool result = co_await std::move(completed);
    co_return result;
}

} // namespace qel
