#pragma once

#include <glm/vec2.hpp>

#include <optional>
#include <string_view>

namespace qel {

class Engine;
class SceneObject;

// Where a person would touch what the screen shows, for code that plays the game through
// pointer input. Main thread only.
namespace ScreenTargets {

// The first object active in its hierarchy, in any loaded scene or the kept one, whose name is `path`'s first
// segment and which holds the rest of `path` (names joined by '/'), itself active; null if none.
SceneObject* FindActive(Engine& engine, std::string_view path);
// The screen pixel (origin bottom left) of the object's 2D collider's centre, or of its position
// without one; none without a main camera.
std::optional<glm::vec2> PointOf(Engine& engine, const SceneObject& object);

} // namespace ScreenTargets

} // namespace qel
