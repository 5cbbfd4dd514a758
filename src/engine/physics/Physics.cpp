/*
 * Answers ray queries by testing each listed collider and gathering the hits in a reused buffer,
 * each paired with the draw order of its object. The buffer is then sorted and its front copied
 * into the caller's span. Both queries share that last step and differ in how they find the
 * distance: 3D colliders compute their own, while for 2D ones the ray is first cut with the
 * collider's plane.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collider3D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qel {

namespace {

// The order used for equal distances: the object's first renderer, objects that draw nothing
// below every drawn one, then later scene order on top.
DrawOrder DrawOrderOf(const Component& collider)
{
    const SceneObject& object = collider.Owner();
    if (const Renderer* renderer = object.Get<Renderer>())
        return renderer->GetDrawOrder();
    DrawOrder order;
    order.layer = std::numeric_limits<std::int32_t>::min();
    order.sceneOrder = collider.GetEngine().TreeOrder(object);
    return order;
}

template <class Hit>
std::int32_t SortAndCopy(std::vector<std::pair<Hit, DrawOrder>>& found, std::span<Hit> hits)
{
    // Sorting everything before cutting to the span keeps the nearest hits: distances 5, 3, 3 with
    // room for two give both 3s. Hits equal in distance and draw order stay in list order.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        if (a.first.distance != b.first.distance)
            return a.first.distance < b.first.distance;
        // The operands are swapped so that the higher draw order comes first.
        return b.second < a.second; // drawn on top first
    });
    const std::size_t n = std::min(found.size(), hits.size());
    for (std::size_t i = 0; i < n; ++i)
        hits[i] = found[i].first;
    return static_cast<std::int32_t>(n);
}

} // namespace

std::int32_t Physics::RaycastAll(const Ray& ray, std::span<RaycastHit3D> hits, float maxDistance) const
{
    std::vector<std::pair<RaycastHit3D, DrawOrder>>& found = _found3D;
    // Drops the previous query's hits but keeps the vector's storage.
    found.clear();
    for (Collider3D* collider : _colliders3D) {
        const std::optional<float> t = collider->Raycast(ray);
        if (!t || *t > maxDistance)
            continue;
        found.push_back({RaycastHit3D{collider, ray.GetPoint(*t), *t}, DrawOrderOf(*collider)});
    }
    return SortAndCopy(found, hits);
}

std::int32_t Physics::GetRayIntersectionAll(const Ray& ray, std::span<RaycastHit2D> hits, float maxDistance) const
{
    std::vector<std::pair<RaycastHit2D, DrawOrder>>& found = _found2D;
    found.clear();
    for (Collider2D* collider : _colliders2D) {
        const Transform& t = collider->GetTransform();
        const glm::vec3 planePoint = t.Position();
        const glm::vec3 normal = t.Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        const float facing = glm::dot(ray.direction, normal);
        // The divisor below would be near zero here.
        if (std::abs(facing) < 1e-8f)
            continue;
        // Numerator and divisor change sign together, so a collider is hit from either side: from
        // z = -10 along +z to a plane at z = 0 it is 10 / 1 or, with the normal reversed, -10 /
        // -1.
        const float distance = glm::dot(planePoint - ray.origin, normal) / facing;
        if (distance < 0.0f || distance > maxDistance)
            continue;
        const glm::vec3 point = ray.GetPoint(distance);
        if (!collider->OverlapPoint(point))
            continue;
        found.push_back({RaycastHit2D{collider, point, distance}, DrawOrderOf(*collider)});
    }
    return SortAndCopy(found, hits);
}

} // namespace qel
