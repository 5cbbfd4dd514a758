#pragma once

#include "engine/core/EngineObject.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace qel {

class Engine;
class SceneObject;
class Transform;

enum class LoadSceneMode : std::int32_t { Single = 0, Additive = 1 };

// A set of scene object trees, loaded and unloaded as a unit. The scene owns every object in
// it (roots and descendants); the engine's SceneManager owns the scenes. Users hold Ref<Scene>.
// Main thread only.
class Scene final : public EngineObject {
public:
    ~Scene() override;

    const std::string& Name() const { return _name; }
    Engine& GetEngine() const { return *_engine; }
    // True from the end of its load until it starts unloading.
    bool IsLoaded() const { return _loaded; }

    // A new active object named `name`, under `parent` (which must belong to this scene) or as
    // the last root. It has no components; nothing wakes.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);

    // The root objects in order (those being destroyed included until the destroy pass).
    std::span<SceneObject* const> RootObjects() const { return _roots; }
    std::size_t ObjectCount() const { return _objects.size(); }

    std::string DebugName() const override { return "scene '" + _name + "'"; }

private:
    friend class Engine;
    friend class SceneManager;
    friend class SceneObject;
    friend class Transform;
    struct Key {
        explicit Key() = default;
    };

public:
    Scene(Key, Engine& engine, std::string name);

private:
    void Adopt(std::unique_ptr<SceneObject> object);   // takes ownership, keeps its index
    std::unique_ptr<SceneObject> Release(SceneObject& object);
    void AddRoot(SceneObject& object);
    void RemoveRoot(SceneObject& object);
    // Moves `root` and its subtree (already detached from any parent) into `to`'s ownership.
    static void MoveSubtree(SceneObject& root, Scene& to);

    Engine* _engine;                                   // owns the scene manager that owns us
    std::string _name;
    bool _loaded = false;
    std::vector<std::unique_ptr<SceneObject>> _objects; // every object, any order
    std::vector<SceneObject*> _roots;                   // the roots, in order
};

} // namespace qel
