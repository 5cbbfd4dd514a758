#pragma once

#include "engine/maths/Colour.h"
#include "engine/maths/Rect.h"
#include "engine/render/Renderer.h"

#include <glm/vec2.hpp>

namespace qel {

class RectTransform;

// Base of the canvas elements that draw (image, text): a Renderer that draws into the
// RectTransform on its object (a zero rectangle without one), with a colour and whether the
// canvas hit test sees it. Main thread only.
class Graphic : public Renderer {
public:
    Colour Color() const { return _color; }
    void SetColor(Colour colour) { _color = colour; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    // The RectTransform on the same object, or null.
    RectTransform* Rectangle() const;
    // The rectangle in local units.
    Rect LocalRect() const;
    // True when the main camera's ray through `screenPoint` (pixels, origin bottom left) meets
    // the rectangle in the object's plane, edges included on the low side. False without a main
    // camera or when the plane is seen edge-on.
    bool HitTest(glm::vec2 screenPoint) const;

    Bounds WorldBounds() const override;

    // "color", "raycastTarget" after the renderer's fields.
    void VisitFields(FieldVisitor& visitor) override;

private:
    Colour _color = Colour::White();
    bool _raycastTarget = true;
};

} // namespace qel
