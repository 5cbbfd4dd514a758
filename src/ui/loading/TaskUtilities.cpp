/*
 * Coroutines that await the given task inside their own frame, where a local scope object ties the
 * overlay's lifetime to theirs.
 */
#include "ui/loading/TaskUtilities.h"

namespace qel {

Task<void> TaskUtilities::WithLoading(Task<void> task, std::string label)
{
    if (!task.valid())
        co_return;
    const detail::LoadingScope overlay(std::move(label));
    co_await std::move(task);
}

Task<void> TaskUtilities::WithLoadingAndError(Task<void> task, std::string label)
{
    if (!task.valid())
        co_return;
    // Declared outside the `try`: inside it, unwinding would hide the overlay before the handler
    // runs.
    const detail::LoadingScope overlay(std::move(label));
    try {
        co_await std::move(task);
    } catch (const GameException& e) {
        UI::ShowError(e.Error()); // before the overlay goes
    }
}

Task<void> TaskUtilities::WithError(Task<void> task)
{
    if (!task.valid())
        co_return;
    try {
        co_await std::move(task);
    } catch (const GameException& e) {
        UI::ShowError(e.Error());
    }
}

} // namespace qel
