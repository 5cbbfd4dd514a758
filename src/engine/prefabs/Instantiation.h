#pragma once

#include "engine/prefabs/Prefab.h"

#include <vector>

namespace qel {

class Engine;
class Prefab;
class Scene;
class SceneObject;
class Transform;

// Builds prefab and scene trees (Engine::Instantiate, scene loads): makes every object with its
// transform and active flag, adds the components and reads their fields, resolves the
// references once the whole tree exists, then wakes and enables the components in tree order
// (objects inactive in the hierarchy stay asleep). Main thread only.
class Instantiation {
public:
    // The roots made, in order (at least one for a prefab; a scene may have none).
    static std::vector<SceneObject*> Build(Engine& engine, Scene& scene, const Prefab& prefab, Transform* parent);

private:
    struct Context;
    static SceneObject& Make(Context& context, const Prefab::Node& node, Transform* parent);
};

} // namespace qel
