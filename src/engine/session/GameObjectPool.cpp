/*
 * Recycles instances through a queue of handles: Get takes from the front and builds a new
 * instance when nothing usable is left, Return switches an instance off and adds it at the back.
 * An instance that is handed out is not tracked until it comes back.
 */
#include "engine/session/GameObjectPool.h"

#include "engine/core/Engine.h"
#include "engine/prefabs/Prefab.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <stdexcept>

namespace qel {

GameObjectPool::GameObjectPool(Engine& engine, std::shared_ptr<const Prefab> prefab)
    : _engine(engine), _prefab(std::move(prefab))
{
    if (!_prefab)
        throw std::invalid_argument("GameObjectPool needs a prefab");
}

SceneObject& GameObjectPool::Get(glm::vec3 position, glm::quat rotation, glm::vec3 scale, bool active)
{
    SceneObject* object = nullptr;
    while (!_pool.empty() && !object) {
        object = _pool.front().Get();
        _pool.pop_front();
        if (object && object->IsDestroying())
            object = nullptr; // going away at the end of this frame
    }
    if (object) {
        object->GetTransform().SetParent(nullptr, false);
    } else {
        object = &_engine.Instantiate(*_prefab);
    }
    // With no parent the local values are also the world ones. Activation comes last, so whatever
    // it triggers finds the object in place.
    Transform& t = object->GetTransform();
    t.SetLocalPosition(position);
    t.SetLocalRotation(rotation);
    t.SetLocalScale(scale);
    object->SetActive(active);
    return *object;
}

void GameObjectPool::Return(const Ref<SceneObject>& item)
{
    SceneObject* object = item.Get();
    if (!object || object->IsDestroying())
        return;
    // A second entry would let Get hand one object to two callers. The search is linear in the
    // queue's length.
    if (std::find(_pool.begin(), _pool.end(), item) != _pool.end())
        return;
    _pool.push_back(item);
    object->SetActive(false);
    object->GetTransform().SetParent(nullptr, true);
}

void GameObjectPool::Clean()
{
    for (const Ref<SceneObject>& ref : _pool)
        if (SceneObject* object = ref.Get())
            object->Destroy();
    _pool.clear();
}

} // namespace qel
