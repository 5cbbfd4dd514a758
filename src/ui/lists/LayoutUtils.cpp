/*
 * Measures objects as flat world rectangles. MeasureChildrenBounds starts from an inverted pair of
 * corners and lets Visit widen it recursively, with MeasureBounds supplying one object's rectangle
 * at a time.
 */
#include "ui/lists/LayoutUtils.h"

#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <limits>

namespace qel {
namespace {

void Visit(const Transform& parent, const std::function<bool(const SceneObject&)>& exclude, glm::vec2& lo,
           glm::vec2& hi)
{
    for (std::int32_t i = 0; i < parent.ChildCount(); ++i) {
        const Transform& child = *parent.GetChild(i);
        if (!exclude || !exclude(child.Owner())) {
            const Rect r = LayoutUtils::MeasureBounds(child.Owner());
            // The squared diagonal is tested, so a diagonal under 0.00001 counts as empty. Without
            // this, the zero rectangle of an unmeasured child would pull the corners to the world
            // origin.
            if (r.width * r.width + r.height * r.height >= 1e-10f) {
                lo = glm::min(lo, r.Min());
                hi = glm::max(hi, r.Max());
            }
        }
        Visit(child, exclude, lo, hi);
    }
}

} // namespace

Rect LayoutUtils::MeasureBounds(const SceneObject& object)
{
    if (!object.ActiveInHierarchy())
        return {};
    if (const auto* c = object.Get<Collider2D>())
        return BoundsToRect(c->WorldBounds());
    if (const auto* r = object.Get<Renderer>())
        return BoundsToRect(r->WorldBounds());
    return {};
}

Rect LayoutUtils::MeasureChildrenBounds(const SceneObject& object, const std::function<bool(const SceneObject&)>& exclude)
{
    constexpr float big = std::numeric_limits<float>::max();
    // The corners start inverted so that the first rectangle measured replaces both.
    glm::vec2 lo{big, big};
    glm::vec2 hi{-big, -big};
    Visit(object.GetTransform(), exclude, lo, hi);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect LayoutUtils::BoundsToRect(const Bounds& box)
{
    const glm::vec3 size = box.Size();
    // A box centred at (3, 2) and 4 by 2 in size gives (1, 1, 4, 2).
    return {box.center.x - size.x / 2, box.center.y - size.y / 2, size.x, size.y};
}

} // namespace qel
