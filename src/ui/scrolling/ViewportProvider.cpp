/*
 * Computes a viewport height from a layout element's size and its own local scale.
 */
#include "ui/scrolling/ViewportProvider.h"

#include "engine/prefabs/FieldVisitor.h"
#include "ui/layout/LayoutElement.h"

namespace qel {

float ViewportProvider::GetViewportHeight()
{
    const LayoutElement* e = _viewportElement.Get();
    // A size of 800 at scale 0.5 with a gap of 20 gives 420.
    return e ? _yGap + e->GetTransform().LocalScale().y * e->size.y : _yGap;
}

void ViewportProvider::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("viewportElement", _viewportElement);
    visitor.Field("yGap", _yGap);
}

} // namespace qel
