/*
 * Finds an active object by a name path and converts it to the screen point where a pointer would
 * touch it. The search walks whole hierarchies, so the first path segment may lie at any depth,
 * while the remainder is resolved from the object that matched it.
 */
#include "ui/input/ScreenTargets.h"

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace qel::ScreenTargets {

namespace {

// Depth first, parents before children. An inactive object ends the search of its whole branch,
// since nothing below it can be active in the hierarchy.
SceneObject* FindUnder(SceneObject& object, std::string_view first, std::string_view rest)
{
    if (!object.ActiveInHierarchy())
        return nullptr;
    if (object.Name() == first) {
        // A name match without an active object at the rest of the path does not end the search;
        // the children are still tried.
        SceneObject* found = rest.empty() ? &object : object.Find(rest);
        if (found && found->ActiveInHierarchy())
            return found;
    }
    const Transform& transform = object.GetTransform();
    for (std::int32_t i = 0; i < transform.ChildCount(); ++i)
        if (SceneObject* found = FindUnder(transform.GetChild(i)->Owner(), first, rest))
            return found;
    return nullptr;
}

} // namespace

SceneObject* FindActive(Engine& engine, std::string_view path)
{
    // "A/B/C" splits into "A" and "B/C". Without a slash, substr takes the whole path and `rest`
    // is empty.
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    std::vector<Scene*> scenes = engine.Scenes().LoadedScenes();
    // Added last, so a match in a loaded scene wins over one in the kept scene.
    scenes.push_back(&engine.Scenes().KeptScene());
    for (Scene* scene : scenes)
        for (SceneObject* root : scene->RootObjects())
            if (SceneObject* found = FindUnder(*root, first, rest))
                return found;
    return nullptr;
}

std::optional<glm::vec2> PointOf(Engine& engine, const SceneObject& object)
{
    const Camera* camera = engine.MainCamera();
    if (!camera)
        return std::nullopt;
    const auto* collider = object.Get<BoxCollider2D>();
    const glm::vec3 world = collider ? collider->WorldBounds().center : object.GetTransform().Position();
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    return glm::vec2(screen.x, screen.y);
}

} // namespace qel::ScreenTargets
