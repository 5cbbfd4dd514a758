#pragma once

#include "foundation/async/Task.h"
#include "foundation/core/GameException.h"
#include "ui/facade/UI.h"
#include "ui/loading/Loading.h"

#include <string>
#include <utility>

namespace qel {

namespace detail {
// The overlay of one wrapper, keyed by this object in the wrapper's frame: shown when made,
// hidden when it goes, also when the frame is destroyed without ever being resumed.
class LoadingScope {
public:
    explicit LoadingScope(std::string label) { Loading::Show(this, std::move(label)); }
    ~LoadingScope() { Loading::Hide(this); }
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;
};
} // namespace detail

// Wrappers that show the loading overlay while a task runs and bring its failures to the
// player through UI::ShowError. Each returns a task the caller awaits (or spawns) on the main
// thread; the overlay's owner is an object in the wrapper's own frame. An empty (invalid) task
// completes at once and shows nothing. The overlay is hidden in every case before the wrapper
// completes, and also when the wrapper is destroyed without finishing (its executor went away).
class TaskUtilities {
public:
    // Completes as `task` did: its exception propagates.
    static Task<void> WithLoading(Task<void> task, std::string label);
    // Yields the task's result; T{} for an empty task.
    template <class T>
    static Task<T> WithLoading(Task<T> task, std::string label);
    // A GameException is shown (UI::ShowError, before the overlay goes) and swallowed; any other
    // exception propagates.
    static Task<void> WithLoadingAndError(Task<void> task, std::string label);
    // Without overlay: a GameException is shown and swallowed; others propagate.
    static Task<void> WithError(Task<void> task);
};

template <class T>
Task<T> TaskUtilities::WithLoading(Task<T> task, std::string label)
{
    if (!task.valid())
        co_return T{};
    const detail::LoadingScope overlay(std::move(label));
    co_return co_await std::move(task);
}

} // namespace qel
