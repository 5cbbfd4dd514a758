#pragma once

#include "engine/maths/Bounds.h"

#include <memory>

#include <glm/mat4x4.hpp>

namespace qel {

class Component;
class SceneObject;
class ISource;

// Static helpers of the layout engine. Boxes are centre and extents; sizes keep their sign.
class Utilities {
public:
    // The centre through the full 4x4 product as a point (divided by w), the size through the
    // upper 3x3 as a direction: under mirroring an extent becomes negative, under rotation the
    // size is the turned vector, not the enclosing box of the corners.
    static Bounds TransformBounds(const glm::mat4& matrix, const Bounds& box);
    static Bounds ToWorld(const Component& component, const Bounds& box);
    static Bounds ToLocal(const Component& component, const Bounds& box);
    // The box of the first of a 2D collider, a 3D collider or a renderer on the component's own
    // object (children are not looked at), in that object's local space; `defaultBounds` when it
    // has none.
    static Bounds GetLocalBounds(const Component& component, const Bounds& defaultBounds);
    static Bounds GetLocalBounds(const SceneObject& object, const Bounds& defaultBounds);
    // The source of a component placed at this point of the tree: the chain of the first source
    // component on the nearest ancestor (the component's own object is never looked at), else
    // the main camera's view. Throws what building the ancestor's chain throws.
    static std::unique_ptr<ISource> FindSource(const Component& component);
};

} // namespace qel
