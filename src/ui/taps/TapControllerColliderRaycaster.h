#pragma once

#include "engine/physics/Physics.h"
#include "ui/taps/TapTypes.h"

#include <array>

namespace qel {

class Engine;

// The dispatcher's own raycaster: the main camera's ray through the screen point, into the 3D
// colliders and then the 2D colliders, each nearest first, at most Physics::MaxHits of each
// (the rest are lost). Adds nothing without a main camera, which is looked up at every raycast.
// Allocates nothing. Owned by its TapController; main thread only.
class TapControllerColliderRaycaster final : public IRaycaster {
public:
    explicit TapControllerColliderRaycaster(Engine& engine) : _engine(engine) {}

    void PerformRaycast(glm::vec3 screenPoint, std::vector<SceneObject*>& addTo) override;

private:
    Engine& _engine; // outlives the dispatcher that owns this
    std::array<RaycastHit3D, Physics::MaxHits> _hits{};
    std::array<RaycastHit2D, Physics::MaxHits> _hits2D{};
};

} // namespace qel
