/*
 * Keeps an object's active state, components and path lookup in step with the transform tree.
 * Activation flows down from SetActive, or from a reparenting in Transform, into RecomputeActive,
 * which wakes or refreshes components through the engine; AddComponent wakes a new component by
 * the same rule. Hooks run in the middle of these calls and may change the tree, so
 * RecomputeActive holds Refs and checks them.
 */
#include "engine/scene/SceneObject.h"

#include "engine/core/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace qel {

SceneObject::SceneObject(Key, Scene& scene, std::string name)
    : _name(std::move(name)), _scene(&scene), _transform(*this)
{
}

SceneObject::~SceneObject() = default;

Engine& SceneObject::GetEngine() const
{
    return _scene->GetEngine();
}

void SceneObject::SetActive(bool active)
{
    if (_activeSelf == active)
        return;
    _activeSelf = active;
    const Transform* parent = _transform.Parent();
    // Under an inactive parent only the object's own flag changes: the walk finds no new state and
    // runs no hook. A root counts as having an active parent.
    RecomputeActive(parent ? parent->Owner().ActiveInHierarchy() : true);
}

void SceneObject::RecomputeActive(bool parentActive)
{
    // First every flag of the subtree, so hooks see the final state; then the hooks, in tree
    // order, for the objects whose state changed.
    std::vector<Ref<SceneObject>> changed;
    auto walk = [&](auto& self, SceneObject& object, bool parentOn) -> void {
        const bool now = object._activeSelf && parentOn;
        if (now != object._activeInHierarchy) {
            object._activeInHierarchy = now;
            changed.emplace_back(object);
        }
        for (Transform* child : object._transform._children)
            self(self, child->Owner(), now);
    };
    walk(walk, *this, parentActive);

    Engine& engine = GetEngine();
    for (const Ref<SceneObject>& ref : changed) {
        SceneObject* object = ref.Get();
        if (!object || object->_deferWake || object->IsDestroying())
            continue;
        // Indexed, with the size read again on each turn, because a hook may add components and
        // reallocate the vector. The active flag is also read afresh, as an earlier hook may have
        // flipped it.
        for (std::size_t i = 0; i < object->_components.size(); ++i) {
            Component& c = *object->_components[i];
            if (c.IsDestroying())
                continue;
            if (object->_activeInHierarchy && !c._awake)
                engine.Wake(c);
            else
                engine.UpdateLive(c);
        }
    }
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component)
{
    Component& c = *component;
    c._owner = this;
    _components.push_back(std::move(component));
    // Attached before waking, so its hooks can find it on the object. Otherwise it stays asleep
    // here, and RecomputeActive wakes it when the object turns active.
    if (_activeInHierarchy && !_deferWake && !IsDestroying())
        GetEngine().Wake(c);
    return c;
}

void SceneObject::Destroy()
{
    GetEngine().Destroy(*this);
}

std::string SceneObject::Path() const
{
    std::string path = _name;
    // Built from the leaf up: C, then B/C, then A/B/C.
    for (const Transform* t = _transform.Parent(); t; t = t->Parent())
        path = t->Owner()._name + "/" + path;
    return path;
}

SceneObject* SceneObject::Find(std::string_view path, const SceneObject* top)
{
    SceneObject* at = this;
    if (!path.empty() && path.front() == '/') {
        while (at != top && at->_transform.Parent())
            at = &at->_transform.Parent()->Owner();
        path.remove_prefix(1);
    }
    while (!path.empty()) {
        // For "../Lamp//Bulb" the segments are "..", "Lamp", an empty one that is skipped, and
        // "Bulb".
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (segment.empty() || segment == ".")
            continue;
        if (segment == "..") {
            Transform* parent = at->_transform.Parent();
            if (!parent || at == top)
                return nullptr;
            at = &parent->Owner();
            continue;
        }
        SceneObject* next = nullptr;
        for (Transform* child : at->_transform._children) {
            if (child->Owner()._name == segment) {
                next = &child->Owner();
                break;
            }
        }
        if (!next)
            return nullptr;
        at = next;
    }
    return at;
}

} // namespace qel
