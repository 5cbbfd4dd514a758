#pragma once

#include "engine/core/Ref.h"

#include <deque>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace qel {

class Engine;
class Prefab;
class SceneObject;

// Reusable instances of one prefab, handed out first-in first-out. Not an owner of the
// instances (their scenes own them); it holds handles, so instances destroyed elsewhere are
// dropped when met. Main thread only.
class GameObjectPool {
public:
    GameObjectPool(Engine& engine, std::shared_ptr<const Prefab> prefab);

    // A queued instance that still exists (destroyed ones are dropped on the way), or a new
    // instance of the prefab when none is left. Either way it ends up without a parent, with
    // the given position, rotation and scale, and active or not as asked.
    SceneObject& Get(glm::vec3 position, glm::quat rotation, glm::vec3 scale, bool active);

    // Queues `item`, deactivated and detached from its parent. An empty or destroyed item is
    // ignored; an item already queued is not queued twice.
    void Return(const Ref<SceneObject>& item);

    // Destroys every queued instance that still exists and empties the queue.
    void Clean();

    std::size_t QueuedCount() const { return _pool.size(); }

private:
    Engine& _engine;
    std::shared_ptr<const Prefab> _prefab;
    std::deque<Ref<SceneObject>> _pool;
};

} // namespace qel
