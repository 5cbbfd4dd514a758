#pragma once

#include "engine/maths/Bounds.h"
#include "engine/render/DrawOrder.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace qel {

class IRenderer;

// Base of every component that draws (sprites, text): its draw layer and order, its world
// bounds, and Draw. Engine::Render calls Draw of every live renderer in DrawOrder. A renderer
// outside every sort group draws at its own layer and order; inside a group it takes the
// outermost group's layer and order and its own order places it within the group (see
// DrawOrder for groups inside groups).
class Renderer : public Component {
public:
    const std::string& SortingLayerName() const { return _sortingLayerName; }
    void SetSortingLayerName(std::string name) { _sortingLayerName = std::move(name); }
    std::int32_t SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(std::int32_t order) { _sortingOrder = order; }

    // Where this renderer draws in the frame (computed from the current tree).
    DrawOrder GetDrawOrder() const;

    // The world-space box of what it draws.
    virtual Bounds WorldBounds() const = 0;
    // Draws through the backend, in world space. A throwing Draw is logged with the renderer
    // as context and the frame goes on.
    virtual void Draw(IRenderer& renderer) = 0;

    // "sortingLayer" (text) and "sortingOrder" (integer); subclasses add theirs after calling
    // this.
    void VisitFields(FieldVisitor& visitor) override;

private:
    void OnLiveStateChanged(bool live) final; // joins the engine's renderer list

    std::string _sortingLayerName = "Default";
    std::int32_t _sortingOrder = 0;
};

// Draws its object and every renderer below it as one unit at its layer and order (a window
// and all its parts above the window below it). Inside another group it is a unit placed by its
// order among that group's renderers and groups; its own layer then counts only when it stands
// alone. The layer and order can change at any time (the hand's group moves between layers);
// the next frame draws by them.
class SortGroup : public Component {
public:
    const std::string& SortingLayerName() const { return _sortingLayerName; }
    void SetSortingLayerName(std::string name) { _sortingLayerName = std::move(name); }
    std::int32_t SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(std::int32_t order) { _sortingOrder = order; }

    void VisitFields(FieldVisitor& visitor) override;

private:
    std::string _sortingLayerName = "Default";
    std::int32_t _sortingOrder = 0;
};

} // namespace qel
