/*
 * Turns a screen point into a camera ray and appends the owner object of each collider that the
 * two physics queries report.
 */
#include "ui/taps/TapControllerColliderRaycaster.h"

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collider3D.h"

namespace qel {

void TapControllerColliderRaycaster::PerformRaycast(glm::vec3 screenPoint, std::vector<SceneObject*>& addTo)
{
    const Camera* camera = _engine.MainCamera();
    if (!camera)
        return;
    const Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y});
    const Physics& physics = _engine.GetPhysics();
    // The hit arrays are kept between calls: entries from `count` on may be left over from an
    // earlier raycast, so the loop stops there.
    const auto count = static_cast<std::size_t>(physics.RaycastAll(ray, _hits));
    for (std::size_t i = 0; i < count; ++i)
        addTo.push_back(&_hits[i].collider->Owner());
    const auto count2D = static_cast<std::size_t>(physics.GetRayIntersectionAll(ray, _hits2D));
    for (std::size_t i = 0; i < count2D; ++i)
        addTo.push_back(&_hits2D[i].collider->Owner());
}

} // namespace qel
