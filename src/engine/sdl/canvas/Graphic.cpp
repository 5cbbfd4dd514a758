/*
 * Gives canvas elements their rectangle, hit test and bounds. The geometry lies in the object's
 * local plane z = 0, so the hit test brings the camera ray into local space instead of moving the
 * rectangle into the world.
 */
#include "engine/sdl/canvas/Graphic.h"

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/Transform.h"
#include "engine/sdl/canvas/RectTransform.h"

#include <cmath>

#include <glm/vec4.hpp>

namespace qel {

RectTransform* Graphic::Rectangle() const
{
    return Get<RectTransform>();
}

Rect Graphic::LocalRect() const
{
    const RectTransform* rect = Rectangle();
    return rect ? rect->LocalRect() : Rect{};
}

bool Graphic::HitTest(glm::vec2 screenPoint) const
{
    const Camera* camera = GetEngine().MainCamera();
    if (!camera)
        return false;
    const Ray ray = camera->ScreenPointToRay(screenPoint);
    const glm::mat4 toLocal = GetTransform().WorldToLocal();
    // With w = 1 the origin takes the translation; with w = 0 the direction takes just rotation
    // and scale.
    const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
    const glm::vec3 direction = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
    if (std::abs(direction.z) < 1e-6f)
        return false;
    // Solves origin.z + t * direction.z = 0: an origin at z = -10 with direction z = 2 gives t =
    // 5. The check above prevents a division by almost zero.
    const float t = -origin.z / direction.z;
    const glm::vec3 p = origin + t * direction;
    return LocalRect().Contains({p.x, p.y});
}

Bounds Graphic::WorldBounds() const
{
    const Rect r = LocalRect();
    return Bounds::FromCenterSize(glm::vec3(r.Center(), 0.0f), glm::vec3(r.Size(), 0.0f))
        .Transformed(GetTransform().LocalToWorld());
}

void Graphic::VisitFields(FieldVisitor& visitor)
{
    Renderer::VisitFields(visitor);
    visitor.Field("color", _color);
    visitor.Field("raycastTarget", _raycastTarget);
}

} // namespace qel
