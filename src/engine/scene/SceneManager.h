#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"
#include "foundation/core/Event.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

class Engine;
class SceneObject;

// One requested scene load or unload. It completes in the scene pass at the end of a frame
// (the frame in which it was requested, or the next Step when requested between frames).
// Owned by the SceneManager until it completes and its callbacks ran; callers keep the
// returned shared pointer for as long as they want to read it.
class SceneOperation {
public:
    enum class State : std::int32_t { Pending = 0, Succeeded = 1, Failed = 2 };

    State GetState() const { return _state; }
    bool IsDone() const { return _state != State::Pending; }
    // Why it failed; empty otherwise.
    const std::string& Error() const { return _error; }
    // The loaded scene (loads that succeeded only).
    Scene* LoadedScene() const { return _scene.Get(); }

    // Runs `callback` when the operation completes (at once when it already has), on the main
    // thread inside the scene pass.
    void OnDone(std::function<void(const SceneOperation&)> callback);

private:
    friend class SceneManager;
    enum class Kind { Load, Unload };
    Kind _kind = Kind::Load;
    std::string _name;
    LoadSceneMode _mode = LoadSceneMode::Single;
    State _state = State::Pending;
    std::string _error;
    Ref<Scene> _scene;
    std::vector<std::function<void(const SceneOperation&)>> _callbacks;
};

// The loaded scenes of an engine, the active one (where new objects go), and the kept scene
// that holds objects surviving every load ("kept across loads"). Scenes are read as JSON
// ("scenes/<name>.json" from the engine's asset source; format in prefabs/Prefab.h). Main
// thread only; owned by the Engine.
//
// A Single load, in the scene pass: the scene asset is read and checked first (a missing or
// malformed scene fails the load and leaves every scene as it was); then every loaded scene
// except the kept one is destroyed (disable and destroy hooks run, handles go dead), then the
// new scene is built, its objects wake in tree order, it becomes the active scene
// (ActiveSceneChanged), SceneLoaded is raised and the operation completes. An Additive load
// builds and wakes the new scene next to the others and leaves the active scene alone.
// A handler of SceneLoaded, SceneUnloaded or ActiveSceneChanged that throws during a load or
// unload is written to the engine log with the scene as context (the handlers after it in that
// raise are skipped) and the operation goes on.
class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Never none: an empty scene takes the place of the last one unloaded, and during engine
    // shutdown, once every loaded scene is gone, the kept scene stands in.
    Scene& ActiveScene() const { return _active ? *_active : *_kept; }
    // Raises ActiveSceneChanged when it changes; the kept scene cannot be made active.
    void SetActiveScene(Scene& scene);
    // Where PreserveOnLoad moves objects; never unloaded by scene loads.
    Scene& KeptScene() const { return *_kept; }

    // The loaded scenes (the kept scene not included), in load order.
    std::vector<Scene*> LoadedScenes() const;
    // The first loaded scene of that name, or null.
    Scene* GetSceneByName(std::string_view name) const;

    std::shared_ptr<SceneOperation> LoadScene(std::string name, LoadSceneMode mode = LoadSceneMode::Single);
    // Unloading the only loaded scene leaves an empty active scene in its place.
    std::shared_ptr<SceneOperation> UnloadScene(std::string name);
    // The same as tasks: engine/scene/SceneTasks.h (kept apart, as the task model brings Asio
    // into every file that includes it).

    // Moves a root object (with its subtree) into the kept scene; a child is moved by moving
    // its root, as scene objects cannot be split from their tree.
    void KeepOnLoad(SceneObject& object);
    // Moves a root object with its subtree into `scene`.
    void MoveObjectToScene(SceneObject& object, Scene& scene);

    Event<Scene&, LoadSceneMode>& SceneLoaded() { return _sceneLoaded; }
    Event<Scene&>& SceneUnloaded() { return _sceneUnloaded; }
    // (previous active scene, or null when it was unloaded; new active scene)
    Event<Scene*, Scene&>& ActiveSceneChanged() { return _activeSceneChanged; }

private:
    friend class Engine;
    void RunPendingOperations();   // the frame's scene pass
    void DestroyAllScenes();       // engine shutdown
    void Complete(SceneOperation& op, SceneOperation::State state, std::string error);
    void DoLoad(SceneOperation& op);
    void DoUnload(SceneOperation& op);
    void UnloadNow(Scene& scene);
    Scene& NewScene(std::string name);

    Engine& _engine;
    std::vector<std::unique_ptr<Scene>> _scenes; // loaded scenes, in load order
    std::unique_ptr<Scene> _keptScene;
    Scene* _active = nullptr;                    // one of _scenes; null only while unloading or at shutdown
    Scene* _kept = nullptr;
    std::deque<std::shared_ptr<SceneOperation>> _pending;
    Event<Scene&, LoadSceneMode> _sceneLoaded;
    Event<Scene&> _sceneUnloaded;
    Event<Scene*, Scene&> _activeSceneChanged;
};

} // namespace qel
