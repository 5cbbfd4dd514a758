/*
 * Measures the active children through `Children()`, then lays them out in one pass: total height
 * first, from it the top of the stack, then each child in turn from a cursor moving down. The
 * union of the placed boxes sizes the collider. Nothing is cached between frames, so children that
 * are added, resized or deactivated are picked up by the next `OnFrame`.
 */
#include "ui/lists/VerticalLayoutGroup.h"

#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "ui/layout/Utilities.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace qel {

std::vector<VerticalLayoutGroup::Item> VerticalLayoutGroup::Children() const
{
    std::vector<Item> items;
    const SceneObject* root = container.Get();
    if (!root)
        return items;
    const Transform& t = root->GetTransform();
    for (std::int32_t i = 0; i < t.ChildCount(); ++i) {
        Transform& child = *t.GetChild(i);
        if (!child.Owner().ActiveSelf())
            continue;
        const Bounds l = Utilities::GetLocalBounds(child.Owner(), {});
        const glm::vec3 s = child.LocalScale();
        // The index counts only the children kept, so skipped inactive ones leave no gap and the
        // first item is always 0.
        items.push_back({&child, Bounds{l.center * s, l.extents * s}, static_cast<std::int32_t>(items.size())});
    }
    return items;
}

float VerticalLayoutGroup::CalcTotalHeight()
{
    float sum = 0;
    // The gap is charged to every item but the first: heights 2 and 4 with a space of 0.5 give 2 +
    // 4.5 = 6.5, the same total `OnFrame` computes.
    for (const Item& item : Children())
        sum += item.box.Size().y + (item.index > 0 ? space : 0.0f);
    return sum;
}

void VerticalLayoutGroup::OnFrame()
{
    if (!container)
        return;
    const std::vector<Item> items = Children();
    BoxCollider2D* collider = boundsCollider.Get();
    if (items.empty()) {
        // A collapsed collider keeps the extent of the last non-empty layout from lingering.
        if (collider) {
            collider->SetOffset({0, 0});
            collider->SetSize({0, 0});
        }
        return;
    }
    // `size() - 1` is unsigned and would wrap on an empty list; the return above rules that out.
    float height = space * static_cast<float>(items.size() - 1);
    for (const Item& item : items)
        height += item.box.Size().y;
    // `top` is the stack's upper edge relative to the container. For a height of 6.5 it is 0, 3.25
    // or 6.5, which leaves the collider centred at y = -3.25, 0 or 3.25.
    float top = 0;
    switch (verticalAlign) {
    case VerticalAlign::Top: top = 0; break;
    case VerticalAlign::Center: top = height / 2; break;
    case VerticalAlign::Bottom: top = height; break;
    default: throw std::out_of_range("verticalAlign");
    }
    float minX = std::numeric_limits<float>::infinity();
    float maxX = -std::numeric_limits<float>::infinity();
    float y = top;
    for (const Item& item : items) {
        Transform& child = *item.child;
        const glm::vec3 p = child.LocalPosition();
        float x = p.x;
        // Each case brings one line of the box to x = 0. For a box from -1 to 3, Left gives x = 1,
        // Right gives -3 and Center gives -1; None keeps the child's own x.
        switch (horizontalAlign) {
        case HorizontalAlign::None: break;
        case HorizontalAlign::Left: x = -item.box.Min().x; break;
        case HorizontalAlign::Right: x = -item.box.Max().x; break;
        case HorizontalAlign::Center: x = -item.box.center.x; break;
        default: throw std::out_of_range("horizontalAlign");
        }
        minX = std::min(minX, x + item.box.Min().x);
        maxX = std::max(maxX, x + item.box.Max().x);
        // With heights 2 and 4, a space of 0.5 and a top of 3.25, the children land at y = 2.25
        // and -1.25. Depth is left as it was.
        child.SetLocalPosition({x, y - item.box.extents.y, p.z});
        y -= item.box.Size().y + space;
    }
    if (collider) {
        collider->SetOffset({(minX + maxX) / 2, top - height / 2});
        collider->SetSize({maxX - minX, height});
    }
}

void VerticalLayoutGroup::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("container", container);
    visitor.Field("boundsCollider", boundsCollider);
    visitor.Field("horizontalAlign", horizontalAlign);
    visitor.Field("verticalAlign", verticalAlign);
    visitor.Field("space", space);
}

} // namespace qel
