#pragma once

#include <vector>

#include <glm/vec2.hpp>

namespace qel {

class SceneObject;

// The graphic hit test of a canvas, as the canvas raycaster asks it: an interface beside the
// canvas component that serves it. Main thread only.
class ICanvasGraphicRaycaster {
public:
    virtual ~ICanvasGraphicRaycaster() = default;
    // Clears `results`, then appends the objects of the graphics under `screenPoint` (pixels,
    // origin bottom left), front to back.
    virtual void GraphicRaycast(glm::vec2 screenPoint, std::vector<SceneObject*>& results) = 0;
};

} // namespace qel
