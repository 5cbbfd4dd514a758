/*
 * Drives the frame loop and carries components through wake, enable, start, per-frame calls and
 * destruction. UpdateLive is the hub: it compares a component's wanted state with its current one
 * and feeds the start queue, from which Step moves components into the frame list. Destroy
 * requests only mark and queue; RunDestroyPass later runs the hooks and frees the memory. Hooks
 * can change these lists while they are being walked, so entries are nulled rather than erased and
 * the walks go by index.
 */
#include "engine/core/Engine.h"

#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/ObjectLog.h"
#include "engine/fakes/FakeAudio.h"
#include "engine/fakes/FakeInput.h"
#include "engine/fakes/FakeRenderer.h"
#include "engine/fakes/FakeTextMetrics.h"
#include "engine/fakes/MemoryAssetSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/BoxCollider3D.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/prefabs/Instantiation.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/LocalizeTextComponent.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_set>

namespace qel {

Engine::Engine(EngineBackends backends) : _backends(std::move(backends))
{
    // The empty backends are filled before anything else is built, because the prefab library is
    // handed the dereferenced asset source below.
    if (!_backends.renderer)
        _backends.renderer = std::make_unique<FakeRenderer>();
    if (!_backends.text)
        _backends.text = std::make_unique<FakeTextMetrics>();
    if (!_backends.audio)
        _backends.audio = std::make_unique<FakeAudio>();
    if (!_backends.input)
        _backends.input = std::make_unique<FakeInput>();
    if (!_backends.assets)
        _backends.assets = std::make_unique<MemoryAssetSource>();
    _routines = std::make_unique<RoutineRunner>(_time);
    _tweens = std::make_unique<Tweens>();
    _prefabs = std::make_unique<PrefabLibrary>(*_backends.assets);
    _scenes = std::make_unique<SceneManager>(*this);

    _components.Register<AudioSource>();
    _components.Register<BoxCollider2D>();
    _components.Register<BoxCollider3D>();
    _components.Register<Camera>();
    _components.Register<SortGroup>();
    _components.Register<ParticleSystem>();
    _components.Register<Animator>();
    _components.Register<LocalizeTextComponent>();
}

Engine::~Engine()
{
    // Set first, so that Destroy calls made by hooks during teardown return at once instead of
    // queueing work.
    _shuttingDown = true;
    _scenes->DestroyAllScenes();
    // The routine runner goes after the scenes because UpdateLive and DestroyNow still use it
    // while objects are torn down.
    _routines.reset();
    _tweens.reset();
}

void Engine::Step(float deltaTime)
{
    if (_inFrame) {
        ObjectLog::Error("Engine::Step called from inside a frame; ignored", nullptr);
        return;
    }
    _inFrame = true;
    // Clears the flag on every way out, including an exception from a later pass; otherwise each
    // following Step would be refused.
    struct EndFrame {
        bool& flag;
        ~EndFrame() { flag = false; }
    } endFrame{_inFrame};

    // A NaN, infinite or negative time counts as 0, so the passes still run but the clocks get no
    // time.
    const float dt = std::isfinite(deltaTime) && deltaTime > 0 ? deltaTime : 0.0f;

    // 1. input and the other backends
    try {
        // Both calls share one try: if Poll throws, the audio update is skipped for this frame.
        _backends.input->Poll();
        _backends.audio->Update(dt);
    } catch (...) {
        ObjectLog::Exception(std::current_exception(), "backend update", nullptr);
    }
    const glm::ivec2 output = _backends.renderer->OutputSize();
    if (output.x > 0 && output.y > 0)
        _screen.SetSize(output.x, output.y);

    // 2. clocks
    _time.Advance(dt);

    // 3. start pass (the queue may grow while it runs)
    for (std::size_t i = 0; i < _startQueue.size(); ++i) {
        // Read by index because OnStart may enable other components, and the push_back can
        // reallocate the queue.
        Component* c = _startQueue[i];
        if (!c)
            continue;
        // Cleared before the checks, so a component dropped here because it is disabled can be
        // queued again when it is next enabled.
        c->_startQueued = false;
        if (!c->_live || c->_started)
            continue;
        // Set before the hook, so an OnStart that throws is not run again. If OnStart switches its
        // component off and on, UpdateLive already adds it to the frame list, hence the slot check
        // below.
        c->_started = true;
        Guard(*c, "OnStart", [c] { c->OnStart(); });
        if (c->_live && c->_frameSlot < 0)
            AddToFrameList(*c);
    }
    _startQueue.clear();

    // 4. frame pass over the components in the list when it began
    const std::size_t frameCount = _frameList.size();
    for (std::size_t i = 0; i < frameCount; ++i) {
        Component* c = _frameList[i];
        if (c)
            Guard(*c, "OnFrame", [c] { c->OnFrame(); });
    }
    // Closes the holes only after the pass, when no index into the list is in use. For A, null, B,
    // B moves from slot 2 to 1; its _frameSlot must follow, or RemoveFromFrameList would null the
    // wrong entry.
    if (_frameListHoles > 0) {
        std::size_t kept = 0;
        for (Component* c : _frameList) {
            if (c) {
                c->_frameSlot = static_cast<std::int32_t>(kept);
                _frameList[kept++] = c;
            }
        }
        _frameList.resize(kept);
        _frameListHoles = 0;
    }

    // 5-7. routines, tweens, end-of-frame routines
    _routines->RunFramePass();
    _tweens->RunPass(_time.DeltaTime());
    _routines->RunFrameEndPass();

    // 8. destroys
    RunDestroyPass();

    // 9. scene loads and unloads
    _scenes->RunPendingOperations();
}

void Engine::Render()
{
    Camera* camera = MainCamera();
    if (!camera)
        return;
    std::vector<DrawItem>& items = _drawItems;
    items.clear();
    for (Renderer* r : _renderers)
        items.push_back({r->GetDrawOrder(), r});
    // Stable, so renderers with equal order keep their order in _renderers and do not swap between
    // frames.
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) { return a.order < b.order; });

    FrameView view;
    view.worldToScreen = camera->WorldToScreenMatrix();
    view.screenSize = {_screen.Width(), _screen.Height()};
    view.clearColour = camera->ClearColour();
    IRenderer& backend = *_backends.renderer;
    backend.BeginFrame(view);
    // A Draw that throws is logged and the rest still draw, so EndFrame is reached.
    for (const DrawItem& item : items)
        Guard(*item.renderer, "Draw", [&] { item.renderer->Draw(backend); });
    backend.EndFrame();
}

Camera* Engine::MainCamera() const
{
    for (Camera* camera : _cameras)
        if (camera->IsMain())
            return camera;
    return nullptr;
}

SceneObject& Engine::CreateObject(std::string name, Transform* parent)
{
    Scene& scene = parent ? parent->Owner().GetScene() : _scenes->ActiveScene();
    return scene.CreateObject(std::move(name), parent);
}

SceneObject& Engine::Instantiate(const Prefab& prefab, Transform* parent)
{
    Scene& scene = parent ? parent->Owner().GetScene() : _scenes->ActiveScene();
    if (prefab.Roots().empty())
        throw std::invalid_argument("'" + prefab.SourceName() + "' has no object to instantiate");
    std::vector<SceneObject*> roots = Instantiation::Build(*this, scene, prefab, parent);
    return *roots.front();
}

SceneObject* Engine::Instantiate(std::string_view prefabPath, Transform* parent)
{
    const std::shared_ptr<const Prefab> prefab = _prefabs->Load(prefabPath);
    if (!prefab)
        return nullptr;
    // Checked here so that this overload returns null where the other one would throw.
    if (prefab->Roots().empty()) {
        ObjectLog::Warning("Prefab '" + std::string(prefabPath) + "' has no object to instantiate", nullptr);
        return nullptr;
    }
    return &Instantiate(*prefab, parent);
}

void Engine::Destroy(SceneObject& object)
{
    if (_shuttingDown || object.IsDestroying())
        return;
    // Marking at once is what makes a second request a no-op. The queue holds a Ref because the
    // object may be freed earlier together with an ancestor.
    object.MarkDestroying();
    _destroyObjects.emplace_back(object);
}

void Engine::Destroy(Component& component)
{
    if (_shuttingDown || component.IsDestroying())
        return;
    component.MarkDestroying();
    _destroyComponents.emplace_back(component);
}

std::int64_t Engine::TreeOrder(const SceneObject& object) const
{
    // Numbers all trees in one walk and reuses the result until TreeChanged. Root A with child B,
    // followed by root C, gives 0, 1, 2.
    if (!_treeOrderValid) {
        std::int64_t next = 0;
        auto number = [&](auto& self, const SceneObject& o) -> void {
            o._treeOrder = next++;
            for (const Transform* child : o.GetTransform()._children)
                self(self, child->Owner());
        };
        for (const Scene* scene : _scenes->LoadedScenes())
            for (const SceneObject* root : scene->RootObjects())
                number(number, *root);
        for (const SceneObject* root : _scenes->KeptScene().RootObjects())
            number(number, *root);
        _treeOrderValid = true;
    }
    return object._treeOrder;
}

void Engine::Wake(Component& component)
{
    if (component._awake)
        return;
    // Set before the hook, so a nested Wake returns at once. OnWake may request destruction, in
    // which case the component is never enabled.
    component._awake = true;
    Guard(component, "OnWake", [&] { component.OnWake(); });
    if (component.IsAlive() && !component.IsDestroying())
        UpdateLive(component);
}

void Engine::UpdateLive(Component& c)
{
    const bool live = c._awake && c.IsActiveAndEnabled() && !c.IsDestroying() && !c._owner->IsDestroying();
    if (live == c._live)
        return;
    // Stored before any hook runs, so a nested UpdateLive compares against the new state and does
    // not repeat the same hook.
    c._live = live;
    if (live) {
        c.OnLiveStateChanged(true);
        Guard(c, "OnEnabled", [&] { c.OnEnabled(); });
        // The nested call has already run the disable branch; going on would queue a component
        // that is off.
        if (!c._live)
            return; // the hook switched it off again
        // OnStart runs once per component: one that has started goes straight back to the frame
        // list when enabled again.
        if (!c._started) {
            if (!c._startQueued) {
                c._startQueued = true;
                _startQueue.push_back(&c);
            }
        } else if (c._frameSlot < 0) {
            AddToFrameList(c);
        }
    } else {
        // The reverse of enabling: frame calls and routines stop before OnDisabled, and
        // OnLiveStateChanged comes last, so a camera is still in the engine's list during the
        // hook.
        RemoveFromFrameList(c);
        _routines->StopAll(c);
        Guard(c, "OnDisabled", [&] { c.OnDisabled(); });
        c.OnLiveStateChanged(false);
    }
}

void Engine::AddToFrameList(Component& c)
{
    c._frameSlot = static_cast<std::int32_t>(_frameList.size());
    _frameList.push_back(&c);
}

void Engine::RemoveFromFrameList(Component& c)
{
    if (c._frameSlot < 0)
        return;
    // Nulled instead of erased, so the other components' slots and the index of a running frame
    // pass stay valid.
    _frameList[static_cast<std::size_t>(c._frameSlot)] = nullptr;
    c._frameSlot = -1;
    ++_frameListHoles;
}

namespace {

void Collect(SceneObject& object, std::vector<SceneObject*>& out)
{
    // Adds the object before its children, which gives the parents-first order DestroyNow uses for
    // hooks and reverses for freeing.
    out.push_back(&object);
    const Transform& t = object.GetTransform();
    for (std::int32_t i = 0; i < t.ChildCount(); ++i)
        Collect(t.GetChild(i)->Owner(), out);
}

} // namespace

void Engine::DestroyNow(SceneObject& root)
{
    // Hooks first, for the whole subtree (also objects a hook adds to it meanwhile), parents
    // before children: every OnDisabled, then every OnDestroyed.
    std::unordered_set<const SceneObject*> done; // a set: a big subtree is walked more than once
    // Repeats until a walk finds no new object, since a hook may add children to the dying
    // subtree.
    for (;;) {
        std::vector<SceneObject*> subtree;
        Collect(root, subtree);
        std::vector<Ref<SceneObject>> fresh;
        for (SceneObject* o : subtree)
            if (!done.contains(o))
                fresh.emplace_back(*o);
        if (fresh.empty())
            break;
        std::vector<Ref<Component>> components;
        for (const Ref<SceneObject>& ref : fresh) {
            // The whole batch is marked before any hook runs; the mark makes UpdateLive compute
            // not live, so components that were live get OnDisabled and none can be enabled again.
            ref->MarkDestroying();
            done.insert(ref.Get());
            for (const auto& c : ref->_components) {
                c->MarkDestroying();
                components.emplace_back(*c);
            }
        }
        for (const Ref<Component>& ref : components)
            if (Component* c = ref.Get())
                UpdateLive(*c);
        for (const Ref<Component>& ref : components)
            if (Component* c = ref.Get(); c && c->_awake)
                Guard(*c, "OnDestroyed", [c] { c->OnDestroyed(); });
    }

    // Then the handles go dead and the objects are freed.
    std::vector<SceneObject*> subtree;
    Collect(root, subtree);
    // Unlinks the root so that its parent keeps no pointer to freed memory.
    root.GetTransform().DetachFromParent();
    for (SceneObject* o : subtree) {
        for (const auto& c : o->_components) {
            // The slot is nulled, not erased, so that the start pass neither touches a freed
            // component nor loses its place.
            if (c->_startQueued)
                std::replace(_startQueue.begin(), _startQueue.end(), c.get(), static_cast<Component*>(nullptr));
            c->MarkDead();
        }
        o->MarkDead();
    }
    // Backwards through the parents-first list, so children are freed before their parents.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        SceneObject* o = *it;
        std::unique_ptr<SceneObject> owned = o->GetScene().Release(*o);
        o->_transform._children.clear(); // the children are freed on their own
        owned.reset();
    }
    _routines->Sweep();
    TreeChanged();
}

void Engine::RunDestroyPass()
{
    // Hooks may request further destroys, so rounds go on until both queues are empty.
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        std::vector<Ref<Component>> components;
        // Swapped out first, because a hook calling Destroy appends to the member queue and would
        // invalidate this loop.
        components.swap(_destroyComponents);
        for (const Ref<Component>& ref : components) {
            Component* c = ref.Get();
            if (!c)
                continue;
            SceneObject& owner = c->Owner();
            UpdateLive(*c);
            if (c->_awake)
                Guard(*c, "OnDestroyed", [c] { c->OnDestroyed(); });
            // The hooks may have led to this component's destruction already; then c must not be
            // touched.
            if (!ref)
                continue;
            if (c->_startQueued)
                std::replace(_startQueue.begin(), _startQueue.end(), c, static_cast<Component*>(nullptr));
            c->MarkDead();
            auto& list = owner._components;
            const auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
            if (it != list.end()) {
                // Moved out before the erase, so the destructor runs when the owner's list no
                // longer holds the component.
                std::unique_ptr<Component> owned = std::move(*it);
                list.erase(it);
            }
        }
        _routines->Sweep();

        std::vector<Ref<SceneObject>> objects;
        objects.swap(_destroyObjects);
        // If a parent and its child were both requested, the child may already be gone with the
        // parent; its Ref then gives null.
        for (const Ref<SceneObject>& ref : objects)
            if (SceneObject* o = ref.Get())
                DestroyNow(*o);
    }
}

} // namespace qel
