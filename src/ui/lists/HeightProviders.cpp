/*
 * Supplies content heights from two measures, one taken at start and kept, the other read from a
 * collider at each call, so only the latter follows content that changes size.
 */
#include "ui/lists/HeightProviders.h"

#include "engine/prefabs/FieldVisitor.h"
#include "ui/lists/LayoutUtils.h"

namespace qel {

void CustomLayout::OnStart()
{
    _bounds = LayoutUtils::MeasureBounds(Owner());
}

float ColliderVerticalLayoutSize::CalcTotalHeight()
{
    const Collider2D* c = content.Get();
    const float h = c ? c->WorldBounds().Max().y - c->WorldBounds().Min().y : 0.0f;
    return h + extent.y;
}

void ColliderVerticalLayoutSize::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("content", content);
    visitor.Field("extent", extent);
}

} // namespace qel
