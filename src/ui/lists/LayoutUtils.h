#pragma once

#include "engine/maths/Bounds.h"
#include "engine/maths/Rect.h"

#include <functional>

namespace qel {

class SceneObject;

// Bounding rectangles of objects, (x, y) the minimum corner, world units.
class LayoutUtils {
public:
    // The world box of the object's 2D collider, else of its renderer; a zero rectangle when it
    // has neither or is not active in the hierarchy.
    static Rect MeasureBounds(const SceneObject& object);
    // The rectangle around every measured descendant (depth first; an excluded one is skipped
    // but its own descendants are visited; zero measures are ignored). With nothing measured it
    // is the inverted rectangle from the largest float down to its negative.
    static Rect MeasureChildrenBounds(const SceneObject& object,
                                      const std::function<bool(const SceneObject&)>& exclude = nullptr);
    static Rect BoundsToRect(const Bounds& box);
};

} // namespace qel
