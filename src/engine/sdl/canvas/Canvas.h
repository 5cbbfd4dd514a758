#pragma once

#include "engine/scene/Component.h"
#include "engine/views/ICanvasGraphicRaycaster.h"

#include <vector>

#include <glm/vec2.hpp>

namespace qel {

class Graphic;

// The root of a tree of canvas elements (rectangles, images, texts, text fields) and its
// graphic hit test. The elements draw like every renderer (a SortGroup on the canvas's object
// places the whole canvas among the layers). It is the graphic raycaster the UI's canvas
// raycaster asks (by the graphics' objects). Main thread only.
class Canvas : public Component, public ICanvasGraphicRaycaster {
public:
    // The graphics under `screenPoint` (pixels, origin bottom left), front to back (the reverse
    // of draw order): active and enabled raycast targets in this canvas's subtree. `results` is
    // cleared first (the caller reuses it).
    void GraphicRaycast(glm::vec2 screenPoint, std::vector<Graphic*>& results) const;
    // The same hits as the objects that carry them.
    void GraphicRaycast(glm::vec2 screenPoint, std::vector<SceneObject*>& results) override;

private:
    std::vector<Graphic*> _hits; // reused by the object query
};

} // namespace qel
