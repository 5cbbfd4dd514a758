#pragma once

#include "engine/core/Ref.h"
#include "engine/maths/Rect.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"
#include "ui/lists/IVerticalLayoutSize.h"

#include <glm/vec2.hpp>

namespace qel {

// The height of its own object, measured once at start (LayoutUtils::MeasureBounds); an object
// that measures empty reports 0.
class CustomLayout final : public Component, public IVerticalLayoutSize {
public:
    float CalcTotalHeight() override { return _bounds.height; }

protected:
    void OnStart() override;

private:
    Rect _bounds;
};

// The height of a collider's world box plus `extent.y`; 0 plus the extent without a collider.
class ColliderVerticalLayoutSize final : public Component, public IVerticalLayoutSize {
public:
    Ref<Collider2D> content;
    glm::vec2 extent{0.0f};

    float CalcTotalHeight() override;
    void VisitFields(FieldVisitor& visitor) override;
};

} // namespace qel
