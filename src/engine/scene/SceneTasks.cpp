/*
 * Turns a queued scene operation into a task by finishing a Completion from the operation's OnDone
 * callback, with a failed operation becoming a GameError that wraps its error text.
 */
#include "engine/scene/SceneTasks.h"

#include "engine/scene/SceneManager.h"

#include <memory>
#include <stdexcept>

namespace qel {

namespace {

Task<void> Await(std::shared_ptr<SceneOperation> op, const char* failureCode)
{
    auto start = [op, failureCode](Completion<void> done) {
        op->OnDone([done, failureCode](const SceneOperation& o) {
            if (o.GetState() == SceneOperation::State::Succeeded)
                done.SetResult();
            else
                done.SetError(GameError(failureCode, std::make_exception_ptr(std::runtime_error(o.Error()))));
        });
    };
    co_await FromCallback<void>(start);
}

} // namespace

Task<void> LoadSceneAsync(SceneManager& scenes, std::string name, LoadSceneMode mode)
{
    // Not a coroutine itself, so the request is queued as soon as this is called, before anyone
    // awaits the task.
    return Await(scenes.LoadScene(std::move(name), mode), "SceneLoadFailed");
}

Task<void> UnloadSceneAsync(SceneManager& scenes, std::string name)
{
    return Await(scenes.UnloadScene(std::move(name)), "SceneUnloadFailed");
}

} // namespace qel
