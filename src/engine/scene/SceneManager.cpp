/*
 * Queues scene loads and unloads and carries them out one by one in the scene pass, so no scene is
 * destroyed inside the request itself. LoadScene and UnloadScene only append an operation;
 * RunPendingOperations takes it off the queue, DoLoad or DoUnload does the work through NewScene
 * and UnloadNow, and Complete records the result and runs the callbacks. They share the scene list
 * and the active pointer, which may be null between unloading the last scene and installing its
 * successor. The kept scene stays outside the list, so loads and name lookups pass it by.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/ObjectLog.h"
#include "engine/prefabs/Instantiation.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace qel {

namespace {
constexpr const char* UntitledSceneName = "Untitled";
constexpr const char* KeptSceneName = "KeptOnLoad";

// Raises a scene event from the scene pass: a throwing handler is logged (the handlers after
// it in that raise are skipped) and the operation goes on.
template <class Raise>
void RaiseGuarded(std::string_view event, const EngineObject* scene, Raise&& raise)
{
    try {
        raise();
    } catch (...) {
        ObjectLog::Exception(std::current_exception(), event, scene);
    }
}
} // namespace

// An empty function is dropped, since calling one would throw. On a finished operation the
// callback runs before OnDone returns and its exceptions reach the caller; Complete catches those
// of the stored ones.
void SceneOperation::OnDone(std::function<void(const SceneOperation&)> callback)
{
    if (!callback)
        return;
    if (IsDone())
        callback(*this);
    else
        _callbacks.push_back(std::move(callback));
}

// NewScene calls into the engine from here, so the engine must already be able to take
// TreeChanged.
SceneManager::SceneManager(Engine& engine) : _engine(engine)
{
    _keptScene = std::make_unique<Scene>(Scene::Key(), engine, KeptSceneName);
    _keptScene->_loaded = true;
    _kept = _keptScene.get();
    _active = &NewScene(UntitledSceneName);
    _active->_loaded = true;
}

SceneManager::~SceneManager() = default;

Scene& SceneManager::NewScene(std::string name)
{
    _scenes.push_back(std::make_unique<Scene>(Scene::Key(), _engine, std::move(name)));
    _engine.TreeChanged();
    return *_scenes.back();
}

void SceneManager::SetActiveScene(Scene& scene)
{
    if (&scene == _active || &scene == _kept || !scene.IsLoaded())
        return;
    Scene* previous = _active;
    _active = &scene;
    _activeSceneChanged.Raise(previous, scene);
}

std::vector<Scene*> SceneManager::LoadedScenes() const
{
    std::vector<Scene*> out;
    out.reserve(_scenes.size());
    for (const auto& scene : _scenes)
        out.push_back(scene.get());
    return out;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const
{
    // Names may repeat after additive loads, and the earliest loaded wins. A scene still being
    // built or already unloading is passed over.
    for (const auto& scene : _scenes)
        if (scene->Name() == name && scene->IsLoaded())
            return scene.get();
    return nullptr;
}

std::shared_ptr<SceneOperation> SceneManager::LoadScene(std::string name, LoadSceneMode mode)
{
    auto op = std::make_shared<SceneOperation>();
    op->_kind = SceneOperation::Kind::Load;
    op->_name = std::move(name);
    op->_mode = mode;
    _pending.push_back(op);
    return op;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadScene(std::string name)
{
    auto op = std::make_shared<SceneOperation>();
    op->_kind = SceneOperation::Kind::Unload;
    op->_name = std::move(name);
    _pending.push_back(op);
    return op;
}

namespace {

SceneObject& RootOf(SceneObject& object)
{
    SceneObject* at = &object;
    while (Transform* parent = at->GetTransform().Parent())
        at = &parent->Owner();
    return *at;
}

} // namespace

void SceneManager::KeepOnLoad(SceneObject& object)
{
    MoveObjectToScene(RootOf(object), *_kept);
}

void SceneManager::MoveObjectToScene(SceneObject& object, Scene& scene)
{
    if (object.GetTransform().Parent()) {
        ObjectLog::Error("Only root objects can be moved to another scene", &object);
        return;
    }
    Scene& from = object.GetScene();
    if (&from == &scene || !object.IsAlive())
        return;
    // The order matters: the object leaves the root list of its old scene before MoveSubtree
    // changes its owner, and joins the new list once the new scene owns it.
    from.RemoveRoot(object);
    Scene::MoveSubtree(object, scene);
    scene.AddRoot(object);
    _engine.TreeChanged();
}

void SceneManager::RunPendingOperations()
{
    // Operations requested by the hooks and events of this pass wait for the next frame.
    const std::size_t count = _pending.size();
    // The count is taken once: with two operations queued and a third added by the first one's
    // hooks, the loop runs two and leaves the third. The empty check covers a queue cleared
    // meanwhile.
    for (std::size_t i = 0; i < count && !_pending.empty(); ++i) {
        std::shared_ptr<SceneOperation> op = std::move(_pending.front());
        _pending.pop_front();
        if (op->_kind == SceneOperation::Kind::Load)
            DoLoad(*op);
        else
            DoUnload(*op);
    }
}

void SceneManager::Complete(SceneOperation& op, SceneOperation::State state, std::string error)
{
    // State and error are set before any callback runs, and the list is swapped out, so a callback
    // that calls OnDone again runs its new one at once instead of growing the vector being walked.
    op._state = state;
    op._error = std::move(error);
    std::vector<std::function<void(const SceneOperation&)>> callbacks;
    callbacks.swap(op._callbacks);
    for (auto& callback : callbacks) {
        try {
            callback(op);
        } catch (...) {
            ObjectLog::Exception(std::current_exception(), "a scene operation callback", nullptr);
        }
    }
}

void SceneManager::DoLoad(SceneOperation& op)
{
    std::string error;
    const std::shared_ptr<const Prefab> asset = _engine.Prefabs().LoadScene(op._name, &error);
    if (!asset) {
        ObjectLog::Error("Scene '" + op._name + "' could not be loaded: " + error, nullptr);
        Complete(op, SceneOperation::State::Failed, std::move(error));
        return;
    }
    const bool single = op._mode == LoadSceneMode::Single;
    if (single) {
        // UnloadNow erases from _scenes, so the loop walks a copy.
        std::vector<Scene*> old = LoadedScenes();
        for (Scene* scene : old)
            UnloadNow(*scene);
    }
    Scene& scene = NewScene(op._name);
    if (single)
        _active = &scene; // new objects made by the waking hooks go here
    Instantiation::Build(_engine, scene, *asset, nullptr);
    // Set only after the build, so during the wake hooks neither GetSceneByName nor SetActiveScene
    // accepts this scene.
    scene._loaded = true;
    op._scene = Ref<Scene>(scene);
    if (single)
        RaiseGuarded("ActiveSceneChanged", &scene,
                     [&] { _activeSceneChanged.Raise(static_cast<Scene*>(nullptr), scene); });
    RaiseGuarded("SceneLoaded", &scene, [&] { _sceneLoaded.Raise(scene, op._mode); });
    Complete(op, SceneOperation::State::Succeeded, {});
}

void SceneManager::DoUnload(SceneOperation& op)
{
    // The name is looked up now, not when requested, so an additive load of A followed by an
    // unload of A can both succeed in one pass.
    Scene* scene = GetSceneByName(op._name);
    if (!scene) {
        Complete(op, SceneOperation::State::Failed, "Scene '" + op._name + "' is not loaded");
        return;
    }
    const bool wasActive = scene == _active;
    UnloadNow(*scene);
    if (!_active) {
        _active = &NewScene(UntitledSceneName);
        _active->_loaded = true;
    }
    if (wasActive)
        RaiseGuarded("ActiveSceneChanged", _active,
                     [&] { _activeSceneChanged.Raise(static_cast<Scene*>(nullptr), *_active); });
    Complete(op, SceneOperation::State::Succeeded, {});
}

void SceneManager::UnloadNow(Scene& scene)
{
    scene._loaded = false;
    // Destroying one root can run hooks that destroy others, so the roots are held by Ref and a
    // dead one is skipped.
    std::vector<Ref<SceneObject>> roots;
    for (SceneObject* root : scene.RootObjects())
        roots.emplace_back(*root);
    for (const Ref<SceneObject>& root : roots)
        if (SceneObject* object = root.Get())
            _engine.DestroyNow(*object);
    // Objects that destroy hooks made in this scene go with it.
    while (!scene.RootObjects().empty())
        _engine.DestroyNow(*scene.RootObjects().front());
    // Raised while the Scene still exists, so handlers can read it; the erase below frees it and
    // `scene` must not be used after that.
    RaiseGuarded("SceneUnloaded", &scene, [&] { _sceneUnloaded.Raise(scene); });
    if (_active == &scene) {
        // The next scene still loaded takes over, so that the destroy hooks of the scenes
        // unloaded after this one (a Single load, shutdown) still find an active scene.
        _active = nullptr;
        // With A, B and C loaded and A active, unloading A picks B, unloading B picks C, and
        // unloading C leaves null.
        for (const auto& other : _scenes)
            if (other.get() != &scene && other->IsLoaded()) {
                _active = other.get();
                break;
            }
    }
    const auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it != _scenes.end())
        _scenes.erase(it);
    _engine.TreeChanged();
}

void SceneManager::DestroyAllScenes()
{
    // The kept objects first, while a loaded scene is still active for what their hooks make;
    // then the loaded scenes; then whatever the last hooks put in the kept scene (ActiveScene
    // is the kept scene by then).
    auto destroyKept = [this] {
        while (!_kept->RootObjects().empty())
            _engine.DestroyNow(*_kept->RootObjects().front());
    };
    destroyKept();
    for (Scene* scene : LoadedScenes())
        UnloadNow(*scene);
    destroyKept();
    _pending.clear();
}

} // namespace qel
