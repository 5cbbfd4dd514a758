#pragma once

// Scene loads and unloads as tasks of the foundation's model (foundation/async/Task.h). Apart
// from SceneManager.h because the task type is Asio's: only the files that await a scene load
// pay for compiling it.

#include "engine/scene/Scene.h"
#include "foundation/async/Task.h"

#include <string>

namespace qel {

class SceneManager;

// SceneManager::LoadScene / UnloadScene as tasks: they complete when the operation does and fail
// with GameException(GameError("SceneLoadFailed")) (or "SceneUnloadFailed") carrying the reason.
// Main thread only; `scenes` must outlive the task. The awaiting task resumes on its own executor.
Task<void> LoadSceneAsync(SceneManager& scenes, std::string name, LoadSceneMode mode = LoadSceneMode::Single);
Task<void> UnloadSceneAsync(SceneManager& scenes, std::string name);

} // namespace qel
