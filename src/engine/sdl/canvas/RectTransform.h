#pragma once

#include "engine/maths/Bounds.h"
#include "engine/maths/Rect.h"
#include "engine/scene/Component.h"

#include <glm/vec2.hpp>

namespace qel {

// The rectangle of a canvas element in its object's plane: a size in local units and a pivot
// (0..1 across the size) that sits at the object's origin. Canvas graphics draw into it and
// hit-test against it. Main thread only.
class RectTransform : public Component {
public:
    glm::vec2 Size() const { return _size; }
    void SetSize(glm::vec2 size) { _size = size; }
    glm::vec2 Pivot() const { return _pivot; }
    void SetPivot(glm::vec2 pivot) { _pivot = pivot; }

    // The rectangle in local units.
    Rect LocalRect() const;
    Bounds WorldBounds() const;
    // The rectangle's box on screen (pixels, origin bottom left) under the main camera; the
    // local rectangle without one.
    Rect ScreenRect() const;

    // "size", "pivot".
    void VisitFields(FieldVisitor& visitor) override;

private:
    glm::vec2 _size{1.0f, 1.0f};
    glm::vec2 _pivot{0.5f, 0.5f};
};

} // namespace qel
