/*
 * Computes boxes that layout chains start from, reading the object's transform or the camera anew
 * at each call.
 */
#include "ui/layout/RootSources.h"

#include "engine/core/Engine.h"
#include "ui/layout/Utilities.h"

namespace qel {

Bounds LocalBoundsSource::GetBounds() const
{
    const SceneObject* object = _transform.Get();
    if (!object)
        return _localBounds;
    return Utilities::TransformBounds(object->GetTransform().LocalToWorld(), _localBounds);
}

Bounds CameraSource::GetBounds() const
{
    // A set engine takes precedence, so a change of main camera shows at the next call without
    // rebuilding the chain.
    const Camera* camera = _engine ? _engine->MainCamera() : _camera.Get();
    if (!camera)
        return {};
    const glm::vec3 p0 = camera->ViewportToWorldPoint({0, 0, 0});
    const glm::vec3 p1 = camera->ViewportToWorldPoint({1, 1, 0});
    return Bounds::FromCenterSize((p0 + p1) * 0.5f, p1 - p0);
}

} // namespace qel
