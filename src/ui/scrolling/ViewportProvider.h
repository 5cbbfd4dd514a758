#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace qel {

class LayoutElement;

// The height of a scroll viewport.
class IVertialViewportSize {
public:
    virtual ~IVertialViewportSize() = default;
    virtual float GetViewportHeight() = 0;
};

// The design height of a layout element as the layout has scaled it, plus a gap; the gap alone
// without an element.
class ViewportProvider final : public Component, public IVertialViewportSize {
public:
    Ref<LayoutElement> _viewportElement;
    float _yGap = 0;

    float GetViewportHeight() override;
    // "viewportElement", "yGap".
    void VisitFields(FieldVisitor& visitor) override;
};

} // namespace qel
