#pragma once

#include "engine/core/Ref.h"
#include "engine/maths/Bounds.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Component.h"
#include "ui/lists/IVerticalLayoutSize.h"

#include <cstdint>
#include <vector>

#include <boost/describe/enum.hpp>

namespace qel {

// Stacks the active direct children of `container` edge to edge with `space` between them,
// every frame; aligns them horizontally and the stack vertically about the container's origin,
// and fits the optional collider around them. An out-of-range alignment throws
// std::out_of_range (that frame's layout is lost). Without a container nothing is laid out.
class VerticalLayoutGroup final : public Component, public IVerticalLayoutSize {
public:
    enum class HorizontalAlign : std::int32_t { None = 0, Left = 1, Right = 2, Center = 3 };
    BOOST_DESCRIBE_NESTED_ENUM(HorizontalAlign, None, Left, Right, Center)
    enum class VerticalAlign : std::int32_t { Top = 0, Center = 1, Bottom = 2 };
    BOOST_DESCRIBE_NESTED_ENUM(VerticalAlign, Top, Center, Bottom)

    struct Item {
        Transform* child;
        Bounds box; // the child's local box scaled by its local scale
        std::int32_t index;
    };

    Ref<SceneObject> container;
    Ref<BoxCollider2D> boundsCollider;
    HorizontalAlign horizontalAlign = HorizontalAlign::None;
    VerticalAlign verticalAlign = VerticalAlign::Center;
    float space = 0.5f;

    // The active children in order with their boxes (a fresh walk on each call).
    std::vector<Item> Children() const;
    float CalcTotalHeight() override;

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnFrame() override;
};

} // namespace qel
