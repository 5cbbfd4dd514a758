#pragma once

#include "engine/core/EngineObject.h"
#include "engine/scene/Transform.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qel {

class Component;
class Engine;
class Scene;

// A node of a scene: a name, an active flag, a Transform (its place in the tree) and an ordered
// list of components, which it owns. The scene owns the object; users hold Ref<SceneObject>
// and never delete one: Destroy() asks the engine to remove it, with its children, at the end
// of the frame. Main thread only.
class SceneObject final : public EngineObject {
public:
    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene& GetScene() const { return *_scene; }
    Engine& GetEngine() const;

    bool ActiveSelf() const { return _activeSelf; }
    // Active itself and every ancestor active.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Takes effect at once for the whole subtree: wakes and enables components that become
    // active in the hierarchy, disables those that stop being so (tree order).
    void SetActive(bool active);

    // Makes a T(args...) and attaches it as the last component; on an object active in the
    // hierarchy it wakes and enables at once, before Add returns.
    template <class T, class... Args>
        requires std::derived_from<T, Component>
    T& Add(Args&&... args)
    {
        return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    // The same for a component made elsewhere (the component registry).
    Component& AddComponent(std::unique_ptr<Component> component);

    // The first component (in order) that is a T, or null. Components being destroyed are
    // still found until the destroy pass removes them.
    template <class T>
    T* Get() const
    {
        for (const auto& c : _components)
            if (T* t = dynamic_cast<T*>(c.get()))
                return t;
        return nullptr;
    }
    template <class T>
    void GetAll(std::vector<T*>& out) const
    {
        for (const auto& c : _components)
            if (T* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
    }
    // Depth first, this object first, children in order; inactive objects are skipped unless
    // `includeInactive`.
    template <class T>
    T* GetInChildren(bool includeInactive = false) const;
    // This object, then each ancestor in turn.
    template <class T>
    T* GetInParent() const;

    std::span<const std::unique_ptr<Component>> Components() const { return _components; }

    // Requests destruction of this object and its subtree at the end of the frame.
    void Destroy();

    // Names from the scene root down, joined by '/'.
    std::string Path() const;
    std::string DebugName() const override { return Path(); }

    // The object at `path` relative to this one: segments joined by '/', ".." for the parent,
    // "." or empty for itself; a leading '/' starts at the root object of this object's tree.
    // The first child of the name is taken; null when a segment has no match. With `top` (this
    // object or one of its ancestors) the walk stays in top's subtree: '/' starts at `top` and
    // ".." above it finds nothing.
    SceneObject* Find(std::string_view path, const SceneObject* top = nullptr);

private:
    friend class Scene;
    friend class Engine;
    friend class Instantiation;
    friend class Transform;
    friend class Component;
    struct Key {
        explicit Key() = default;
    };

public:
    // Made only by Scene::CreateObject.
    SceneObject(Key, Scene& scene, std::string name);

private:
    void RecomputeActive(bool parentActive); // subtree walk after an activation change

    std::string _name;
    Scene* _scene;                    // the owning scene
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;  // set when the object enters its place in the tree
    bool _deferWake = false;          // under construction by an instantiation
    std::uint32_t _sceneIndex = 0;    // index in the owning scene's object list
    mutable std::int64_t _treeOrder = 0; // Engine::TreeOrder, valid while the engine says so
};

template <class T>
T* SceneObject::GetInChildren(bool includeInactive) const
{
    if (!includeInactive && !_activeInHierarchy)
        return nullptr;
    if (T* t = Get<T>())
        return t;
    for (std::int32_t i = 0; i < _transform.ChildCount(); ++i)
        if (T* t = _transform.GetChild(i)->Owner().GetInChildren<T>(includeInactive))
            return t;
    return nullptr;
}

template <class T>
T* SceneObject::GetInParent() const
{
    for (const Transform* t = &_transform; t; t = t->Parent())
        if (T* found = t->Owner().Get<T>())
            return found;
    return nullptr;
}

} // namespace qel
