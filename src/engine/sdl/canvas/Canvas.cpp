/*
 * Finds the graphics under a screen point by walking the canvas's object tree depth first and then
 * sorting the hits by draw order. The object query runs the graphic query into a reused buffer and
 * maps each hit to its owner.
 */
#include "engine/sdl/canvas/Canvas.h"

#include "engine/scene/SceneObject.h"
#include "engine/sdl/canvas/Graphic.h"

#include <algorithm>

namespace qel {

namespace {

void Collect(const SceneObject& object, glm::vec2 point, std::vector<Graphic*>& out)
{
    // An inactive object ends the walk here, so its whole subtree is skipped.
    if (!object.ActiveInHierarchy())
        return;
    for (const auto& component : object.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic && graphic->Enabled() && graphic->RaycastTarget() && graphic->HitTest(point))
            out.push_back(graphic);
    }
    const Transform& t = object.GetTransform();
    for (std::int32_t i = 0; i < t.ChildCount(); ++i)
        Collect(t.GetChild(i)->Owner(), point, out);
}

} // namespace

void Canvas::GraphicRaycast(glm::vec2 screenPoint, std::vector<Graphic*>& results) const
{
    results.clear();
    Collect(Owner(), screenPoint, results);
    // The comparison is reversed: draw orders 1, 3, 2 come out as 3, 2, 1.
    std::stable_sort(results.begin(), results.end(),
                     [](const Graphic* a, const Graphic* b) { return b->GetDrawOrder() < a->GetDrawOrder(); });
}

void Canvas::GraphicRaycast(glm::vec2 screenPoint, std::vector<SceneObject*>& results)
{
    GraphicRaycast(screenPoint, _hits);
    results.clear();
    // An object carrying two hit graphics is listed twice.
    for (Graphic* graphic : _hits)
        results.push_back(&graphic->Owner());
}

} // namespace qel
