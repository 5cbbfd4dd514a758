#pragma once

#include "engine/camera/Screen.h"
#include "engine/core/EngineBackends.h"
#include "engine/core/ObjectLog.h"
#include "engine/physics/Physics.h"
#include "engine/prefabs/ComponentRegistry.h"
#include "engine/prefabs/PrefabLibrary.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/SortingLayers.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/EngineTime.h"
#include "engine/tweens/Tweens.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

class Camera;
class Component;
class Renderer;
class SceneObject;
class Transform;

// The engine of one process (tests make as many as they like, one at a time per thread): the
// scenes and their objects, the frame loop, the clocks, routines, tweens, ray queries, the
// camera list and the injected backends. Everything runs on the thread that made it.
//
// Step(dt) runs one frame, in this order:
//  1. input: the input backend polls; the audio backend updates; the screen size follows the
//     renderer's output size (when it reports one);
//  2. clocks: scaled, unscaled and fixed-step advance (EngineTime);
//  3. start pass: OnStart of every component that is awake and active-and-enabled and has not
//     started (those that became so during this pass start in it too);
//  4. frame pass: OnFrame of every started, active-and-enabled component, in the stable order
//     of the frame list (a component enabled during the pass first runs next frame);
//  5. routine pass: routines whose waits are over resume, in start order;
//  6. tween pass: running tweens advance by the scaled frame time;
//  7. end-of-frame pass: routines waiting for WaitFrameEnd resume;
//  8. destroy pass: every object and component whose Destroy was requested is destroyed:
//     OnDisabled (if enabled) and OnDestroyed (if awake) run for its components and those of its
//     subtree, parents before children; then handles go dead and the objects are freed, and
//     routines and tweens of the dead hosts end (destroys requested by these hooks are done in
//     the same pass);
//  9. scene pass: pending scene loads and unloads complete (SceneManager).
// Wake and enable are not frame phases: they run at once when a component is added to an
// active object, an object becomes active, or an instantiation completes.
//
// Every hook runs inside a catch: an exception is written to the engine log with the component
// as context (ObjectLog::Exception) and only that call is lost; the frame goes on.
class Engine {
public:
    explicit Engine(EngineBackends backends = {});
    // Destroys every scene (hooks run as in the destroy pass), then the backends.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One frame of `deltaTime` real seconds (see above). Not re-entrant: a Step from inside a
    // hook is refused with an engine error.
    void Step(float deltaTime);

    // Draws the frame through the renderer: with a main camera, BeginFrame, Draw of every live
    // Renderer in DrawOrder, EndFrame; nothing without a main camera. Hosts without a display
    // never call it.
    void Render();

    IRenderer& RendererBackend() const { return *_backends.renderer; }
    ITextMetrics& TextBackend() const { return *_backends.text; }
    IAudio& AudioBackend() const { return *_backends.audio; }
    IInputBackend& InputBackend() const { return *_backends.input; }
    IAssetSource& AssetBackend() const { return *_backends.assets; }

    EngineTime& Time() { return _time; }
    const EngineTime& Time() const { return _time; }
    Screen& GetScreen() { return _screen; }
    const Screen& GetScreen() const { return _screen; }
    SceneManager& Scenes() { return *_scenes; }
    Physics& GetPhysics() { return _physics; }
    const Physics& GetPhysics() const { return _physics; }
    RoutineRunner& Routines() { return *_routines; }
    Tweens& GetTweens() { return *_tweens; }
    ComponentRegistry& Components() { return _components; }
    PrefabLibrary& Prefabs() { return *_prefabs; }
    SortingLayers& Layers() { return _layers; }
    const SortingLayers& Layers() const { return _layers; }

    // The first-enabled live camera with IsMain set, or null.
    Camera* MainCamera() const;

    // A new empty object under `parent` (in the parent's scene) or as a root of the active
    // scene.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);

    // Builds the prefab's tree under `parent` (or as a root of the active scene; with several
    // roots the first is returned), resolves its references, then wakes and enables its
    // components in tree order. The root takes the prefab's local position, rotation and
    // scale. Unknown component types and unreadable fields are skipped with an engine warning.
    // A prefab without objects (an empty scene file) throws std::invalid_argument.
    SceneObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    // The prefab at a resource path; null (with an engine warning) when it cannot load or has
    // no object.
    SceneObject* Instantiate(std::string_view prefabPath, Transform* parent = nullptr);

    // Deferred to this frame's destroy pass (the next Step's when requested between frames).
    // A second request for the same object does nothing.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);

    // Position of `object` in the depth-first order of every scene (loaded scenes in load
    // order, then the kept scene). Recomputed after the trees changed.
    std::int64_t TreeOrder(const SceneObject& object) const;

    // True while Step runs.
    bool InFrame() const { return _inFrame; }

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class Camera;
    friend class Renderer;
    friend class Instantiation;
    friend class Collider2D;
    friend class Collider3D;

    // Lifecycle plumbing used by the scene types.
    void Wake(Component& component);
    void UpdateLive(Component& component);       // enable/disable after a state change
    void DestroyNow(SceneObject& object);         // hooks, dead handles, freed
    void RunDestroyPass();
    void TreeChanged() { _treeOrderValid = false; }
    void AddToFrameList(Component& component);
    void RemoveFromFrameList(Component& component);
    template <class F>
    void Guard(Component& component, std::string_view hook, F&& call);

    EngineBackends _backends;
    EngineTime _time;
    Screen _screen;
    Physics _physics;
    SortingLayers _layers;
    ComponentRegistry _components;
    std::unique_ptr<RoutineRunner> _routines;
    std::unique_ptr<Tweens> _tweens;
    std::unique_ptr<PrefabLibrary> _prefabs;
    std::unique_ptr<SceneManager> _scenes;

    std::vector<Component*> _startQueue;          // awake, live, not started
    std::vector<Component*> _frameList;           // started and live; null slots are removed
    std::size_t _frameListHoles = 0;
    std::vector<Camera*> _cameras;                // live cameras, in enable order
    std::vector<Renderer*> _renderers;            // live renderers
    struct DrawItem {
        DrawOrder order;
        Renderer* renderer;
    };
    std::vector<DrawItem> _drawItems;             // Render's sort buffer, kept between frames
    std::vector<Ref<SceneObject>> _destroyObjects; // requested, in request order
    std::vector<Ref<Component>> _destroyComponents;
    mutable bool _treeOrderValid = false;
    bool _inFrame = false;
    bool _shuttingDown = false;
};

template <class F>
void Engine::Guard(Component& component, std::string_view hook, F&& call)
{
    try {
        call();
    } catch (...) {
        ObjectLog::Exception(std::current_exception(), hook, &component);
    }
}

} // namespace qel
