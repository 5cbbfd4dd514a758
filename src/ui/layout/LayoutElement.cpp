/*
 * Scales and places an object so that its local box sits in a given world box. GetDestination
 * turns the authored fields into a chain of two steps: an inner one that sets the scale by the
 * size strategy, and an outer one that runs it and then aligns the result. The steps hold copies
 * of the values, so a changed field takes effect only when the chain is built again.
 */
#include "ui/layout/LayoutElement.h"

#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "ui/layout/Utilities.h"

#include <algorithm>
#include <stdexcept>

namespace qel {
namespace {

// The destinations hold the transform through its object's handle: a chain outliving its object
// does nothing.
class NoResizeDestination final : public IDestination {
public:
    // Leaves the scale alone but still gives ApplyPosition an inner step to call, so positioning
    // needs no special case.
    void ApplyBounds(const Bounds&) override {}
};

// Stretches each axis by itself, so the proportions of the object may change.
class FillDestination final : public IDestination {
public:
    FillDestination(const Bounds& localBounds, Transform& transform) : _localBounds(localBounds), _transform(transform.Owner()) {}
    void ApplyBounds(const Bounds& box) override
    {
        if (SceneObject* o = _transform.Get()) {
            Transform& t = o->GetTransform();
            const glm::vec3 size = box.Size();
            const glm::vec3 local = _localBounds.Size();
            // A local box of 2 by 4 in a box of 10 by 12 gets scale (5, 3). Neither divisor can be
            // zero, because ScaleFor refuses such a box. Depth scale is kept.
            t.SetLocalScale({size.x / local.x, size.y / local.y, t.LocalScale().z});
        }
    }

private:
    Bounds _localBounds;
    Ref<SceneObject> _transform;
};

// Fit takes the smaller quotient (the whole box inside), Cover the larger (the box covered).
class FitCoverDestination final : public IDestination {
public:
    FitCoverDestination(glm::vec3 localSize, Transform& transform, bool cover)
        : _localSize(localSize), _transform(transform.Owner()), _cover(cover) {}
    void ApplyBounds(const Bounds& box) override
    {
        if (SceneObject* o = _transform.Get()) {
            Transform& t = o->GetTransform();
            const glm::vec3 size = box.Size();
            const float kx = size.x / _localSize.x;
            const float ky = size.y / _localSize.y;
            // For the same 2 by 4 in 10 by 12, the quotients are 5 and 3. Fit uses 3 and gives 6
            // by 12; Cover uses 5 and gives 10 by 20, overflowing in height.
            const float k = _cover ? std::max(kx, ky) : std::min(kx, ky);
            t.SetLocalScale({k, k, t.LocalScale().z});
        }
    }

private:
    glm::vec3 _localSize;
    Ref<SceneObject> _transform;
    bool _cover;
};

// Wraps a scaling step and aligns its result. Each component of `_pos` runs from -1 (left or
// bottom edges meet) through 0 (centred) to 1 (right or top edges meet).
class ApplyPosition final : public IDestination {
public:
    ApplyPosition(glm::vec2 pos, std::unique_ptr<IDestination> scale, const Bounds& localBounds, Transform& transform)
        : _pos(pos), _scale(std::move(scale)), _localBounds(localBounds), _transform(transform.Owner()) {}
    void ApplyBounds(const Bounds& box) override
    {
        SceneObject* o = _transform.Get();
        if (!o)
            return;
        // Has to come first: both the world bounds and the local scale read below depend on the
        // scale set here.
        _scale->ApplyBounds(box);
        Transform& t = o->GetTransform();
        const Bounds w = Utilities::TransformBounds(t.LocalToWorld(), _localBounds);
        // Extents are half sizes, so this is the gap on each side when centred. It turns negative
        // when the object is larger than the box, as with Cover, and the edges still line up.
        const glm::vec3 free = box.extents - w.extents;
        const glm::vec3 s = t.LocalScale();
        const glm::vec3 c = _localBounds.center;
        // Subtracting the scaled local centre makes the local box, not the pivot, the thing being
        // aligned. Under a parent at identity, with a box from -5 to 5, a local box of width 4
        // centred at 1, scale 1 and `_pos.x` 1, free is 3 and x becomes 0 - 1 + 3 = 2. The local
        // box then spans 1 to 5 and meets the right edge.
        t.SetLocalPosition({box.center.x - s.x * c.x + free.x * _pos.x, box.center.y - s.y * c.y + free.y * _pos.y,
                            t.LocalPosition().z});
    }

private:
    glm::vec2 _pos;
    // Never null: ScaleFor either returns a step or throws.
    std::unique_ptr<IDestination> _scale;
    Bounds _localBounds;
    Ref<SceneObject> _transform;
};

} // namespace

// Converts the named anchor to the factors ApplyPosition multiplies by. Custom values are not
// clamped: 0.5 stops halfway between centre and edge, and 2 goes beyond the edge.
glm::vec2 LayoutElement::GetPosition() const
{
    switch (position) {
    case Position::TopLeft: return {-1, 1};
    case Position::Top: return {0, 1};
    case Position::TopRight: return {1, 1};
    case Position::Left: return {-1, 0};
    case Position::Center: return {0, 0};
    case Position::Right: return {1, 0};
    case Position::BottomLeft: return {-1, -1};
    case Position::Bottom: return {0, -1};
    case Position::BottomRight: return {1, -1};
    case Position::Custom: return customPosition;
    }
    throw std::invalid_argument("Unknown position");
}

std::unique_ptr<IDestination> LayoutElement::GetDestination()
{
    const Bounds local = Bounds::FromCenterSize({offset.x, offset.y, 0}, {size.x, size.y, 0});
    return DestinationFor(strategy, GetPosition(), local, GetTransform());
}

std::unique_ptr<IDestination> LayoutElement::DestinationFor(Size size, glm::vec2 position, const Bounds& localBounds,
                                                            Transform& transform)
{
    // Both steps get the same local box, so the size that was fitted is also the one that is
    // aligned.
    return std::make_unique<ApplyPosition>(position, ScaleFor(size, localBounds, transform), localBounds, transform);
}

std::unique_ptr<IDestination> LayoutElement::ScaleFor(Size size, const Bounds& localBounds, Transform& transform)
{
    const glm::vec3 local = localBounds.Size();
    // Tested only by the strategies that divide by the local size; NoResize accepts a zero box.
    const bool zero = local.x == 0 || local.y == 0;
    switch (size) {
    case Size::NoResize:
        return std::make_unique<NoResizeDestination>();
    case Size::Fill:
        if (zero)
            break;
        return std::make_unique<FillDestination>(localBounds, transform);
    case Size::Fit:
    case Size::Cover:
        if (zero)
            break;
        return std::make_unique<FitCoverDestination>(local, transform, size == Size::Cover);
    default:
        throw std::invalid_argument("Unknown size");
    }
    // Reached only through the breaks above. During Rebuild the exception is caught and logged,
    // and the element stays as it was.
    throw std::invalid_argument("Local box of zero size");
}

void LayoutElement::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("strategy", strategy);
    visitor.Field("position", position);
    visitor.Field("customPosition", customPosition);
    visitor.Field("offset", offset);
    visitor.Field("size", size);
}

} // namespace qel
