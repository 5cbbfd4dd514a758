/*
 * Implements the box shapes behind the ray queries and the bookkeeping that lets those queries
 * find colliders. A collider joins the Physics list for its dimension when it goes live and leaves
 * it when it stops being live. The shape tests bring the world point or ray into local space,
 * where the box is axis-aligned, and take sizes by absolute value, so a negative size covers the
 * same area as its positive counterpart.
 */
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/BoxCollider3D.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qel {

namespace {
template <class T>
void Unlist(std::vector<T*>& list, T* item)
{
    // Remaining colliders keep their relative order; an item that is not listed changes nothing.
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
} // namespace

void Collider2D::OnLiveStateChanged(bool live)
{
    auto& list = GetEngine()._physics._colliders2D;
    if (live)
        list.push_back(this);
    else
        Unlist(list, this);
}

void Collider3D::OnLiveStateChanged(bool live)
{
    auto& list = GetEngine()._physics._colliders3D;
    if (live)
        list.push_back(this);
    else
        Unlist(list, this);
}

Bounds BoxCollider2D::WorldBounds() const
{
    const Bounds local{glm::vec3(_offset, 0.0f), glm::vec3(glm::abs(_size) * 0.5f, 0.0f)};
    return local.Transformed(GetTransform().LocalToWorld());
}

bool BoxCollider2D::OverlapPoint(glm::vec3 worldPoint) const
{
    const glm::vec3 local = GetTransform().InverseTransformPoint(worldPoint);
    const glm::vec2 half = glm::abs(_size) * 0.5f;
    // A small tolerance for the round trip through the inverse matrix.
    constexpr float eps = 1e-5f;
    return std::abs(local.x - _offset.x) <= half.x + eps && std::abs(local.y - _offset.y) <= half.y + eps;
}

void BoxCollider2D::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("size", _size);
    visitor.Field("offset", _offset);
}

Bounds BoxCollider3D::WorldBounds() const
{
    return Bounds{_center, glm::abs(_size) * 0.5f}.Transformed(GetTransform().LocalToWorld());
}

std::optional<float> BoxCollider3D::Raycast(const Ray& ray) const
{
    // In local space the box is axis-aligned; the affine map keeps the ray parameter, so t is
    // still a world distance along the (unit) world direction.
    const glm::mat4 toLocal = GetTransform().WorldToLocal();
    const glm::vec3 o = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
    const glm::vec3 d = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
    const glm::vec3 lo = _center - glm::abs(_size) * 0.5f;
    const glm::vec3 hi = _center + glm::abs(_size) * 0.5f;
    // [tMin, tMax] is the stretch of the ray inside the slabs handled so far. Starting at 0 cuts
    // off what lies behind the origin and gives 0 for an origin inside. With size 2 centred at 0,
    // a ray from z = -5 along +z gets t1 = 4 and t2 = 6 on z, so the result is 4.
    float tMin = 0.0f;
    float tMax = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        // Parallel to this pair of faces: dividing would blow up, and the ray stays either between
        // them or outside for its whole length.
        if (std::abs(d[axis]) < 1e-12f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis])
                return std::nullopt;
            continue;
        }
        float t1 = (lo[axis] - o[axis]) / d[axis];
        float t2 = (hi[axis] - o[axis]) / d[axis];
        // A negative direction meets the high face first.
        if (t1 > t2)
            std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax)
            return std::nullopt;
    }
    return tMin;
}

void BoxCollider3D::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("center", _center);
    visitor.Field("size", _size);
}

} // namespace qel
