#pragma once

#include "engine/maths/Bounds.h"
#include "engine/maths/Ray.h"
#include "engine/scene/Component.h"

#include <optional>

namespace qel {

// Base of the 3D colliders. Only enabled colliders on active objects are found.
class Collider3D : public Component {
public:
    virtual Bounds WorldBounds() const = 0;
    // The distance along `ray` (world units, >= 0) at which it enters the shape; 0 when the
    // origin is inside; none when it misses.
    virtual std::optional<float> Raycast(const Ray& ray) const = 0;

private:
    void OnLiveStateChanged(bool live) final; // registers with Physics
};

} // namespace qel
