/*
 * Owns scene objects in a flat list, while the links between transforms form the tree and a second
 * list names the roots. Each object stores its index in the flat list, so releasing one needs no
 * search, but the list's order says nothing about tree order.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace qel {

Scene::Scene(Key, Engine& engine, std::string name) : _engine(&engine), _name(std::move(name)) {}

Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string name, Transform* parent)
{
    // An object must belong to its parent's scene, so creation is handed to that scene.
    if (parent && &parent->Owner().GetScene() != this)
        return parent->Owner().GetScene().CreateObject(std::move(name), parent);
    auto object = std::make_unique<SceneObject>(SceneObject::Key(), *this, std::move(name));
    SceneObject& created = *object;
    Adopt(std::move(object));
    if (parent) {
        created._transform._parent = parent;
        parent->_children.push_back(&created._transform);
        // The new object starts with the activity and wake deferral of the tree it joins.
        created._activeInHierarchy = parent->Owner().ActiveInHierarchy();
        created._deferWake = parent->Owner()._deferWake;
    } else {
        AddRoot(created);
        created._activeInHierarchy = true;
    }
    _engine->TreeChanged();
    return created;
}

void Scene::Adopt(std::unique_ptr<SceneObject> object)
{
    object->_scene = this;
    object->_sceneIndex = static_cast<std::uint32_t>(_objects.size());
    _objects.push_back(std::move(object));
}

std::unique_ptr<SceneObject> Scene::Release(SceneObject& object)
{
    const std::uint32_t index = object._sceneIndex;
    std::unique_ptr<SceneObject> released = std::move(_objects[index]);
    // Releasing B from A, B, C, D leaves A, D, C, with D's index now 1. The last entry skips this
    // step, since its slot is already empty and must not be dereferenced.
    if (index + 1 != _objects.size()) {
        _objects[index] = std::move(_objects.back());
        _objects[index]->_sceneIndex = index;
    }
    _objects.pop_back();
    return released;
}

void Scene::AddRoot(SceneObject& object)
{
    _roots.push_back(&object);
}

void Scene::RemoveRoot(SceneObject& object)
{
    _roots.erase(std::remove(_roots.begin(), _roots.end(), &object), _roots.end());
}

void Scene::MoveSubtree(SceneObject& root, Scene& to)
{
    Scene& from = root.GetScene();
    if (&from == &to)
        return;
    auto move = [&](auto& self, SceneObject& object) -> void {
        // Release must run first, as it reads the index that Adopt overwrites. Only ownership
        // moves: parent links and both root lists stay as they are.
        to.Adopt(from.Release(object));
        for (Transform* child : object._transform._children)
            self(self, child->Owner());
    };
    move(move, root);
}

} // namespace qel
