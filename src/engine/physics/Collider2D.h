#pragma once

#include "engine/maths/Bounds.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

namespace qel {

// Base of the 2D colliders: shapes in the object's local x/y plane, hit by ray queries where a
// ray meets that plane. Only enabled colliders on active objects are found.
class Collider2D : public Component {
public:
    // The world-space axis-aligned box around the shape.
    virtual Bounds WorldBounds() const = 0;
    // True when the world point, brought into the collider's local space, lies inside the
    // shape (boundary included); the local z is ignored.
    virtual bool OverlapPoint(glm::vec3 worldPoint) const = 0;

private:
    void OnLiveStateChanged(bool live) final; // registers with Physics
};

} // namespace qel
