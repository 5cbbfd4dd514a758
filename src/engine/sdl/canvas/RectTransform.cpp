/*
 * Derives an element's rectangle from size and pivot, then its world bounds and screen area. Each
 * result is computed on demand from the one before, so nothing here can go stale.
 */
#include "engine/sdl/canvas/RectTransform.h"

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/Transform.h"

#include <glm/common.hpp>

namespace qel {

Rect RectTransform::LocalRect() const
{
    // The pivot is the fraction of the size that lies at the local origin: pivot (0.5, 0) and size
    // (200, 100) give a minimum of (-100, 0).
    const glm::vec2 min = -_pivot * _size;
    return {min.x, min.y, _size.x, _size.y};
}

Bounds RectTransform::WorldBounds() const
{
    const Rect r = LocalRect();
    return Bounds::FromCenterSize(glm::vec3(r.Center(), 0.0f), glm::vec3(r.Size(), 0.0f))
        .Transformed(GetTransform().LocalToWorld());
}

Rect RectTransform::ScreenRect() const
{
    const Camera* camera = GetEngine().MainCamera();
    if (!camera)
        return LocalRect();
    const Bounds b = WorldBounds();
    const glm::vec3 a = camera->WorldToScreenPoint(b.Min());
    const glm::vec3 c = camera->WorldToScreenPoint(b.Max());
    // Projection can swap which corner is lower on an axis, so sorting each axis keeps width and
    // height from going negative.
    const glm::vec2 lo = glm::min(glm::vec2(a), glm::vec2(c));
    const glm::vec2 hi = glm::max(glm::vec2(a), glm::vec2(c));
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void RectTransform::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("size", _size);
    visitor.Field("pivot", _pivot);
}

} // namespace qel
