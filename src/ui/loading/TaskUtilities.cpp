#include "ui/loading/TaskUtilities.h"

namespace qel {

Task<void> TaskUtilities::WithLoading(Task<void> task, std::string label)
{
    if (!task.valid())
        co_return;
    const char key = 0;
    Loading::Show(&key, std::move(label));
    try {
        co_await std::move(task);
    } catch (...) {
        Loading::Hide(&key);
        throw;
    }
    Loading::Hide(&key);
}

Task<void> TaskUtilities::WithLoadingAndError(Task<void> task, std::string label)
{
    if (!task.valid())
        co_return;
    const char key = 0;
    Loading::Show(&key, std::move(label));
    try {
        co_await std::move(task);
    } catch (const GameException& e) {
        UI::ShowError(e.Error());
    } catch (...) {
        Loading::Hide(&key);
        throw;
    }
    Loading::Hide(&key);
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
