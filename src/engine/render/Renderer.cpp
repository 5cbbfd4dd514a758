/*
 * Turns a renderer's place in the tree into a sortable key and keeps the engine's list of live
 * renderers up to date. The key is built from the parent chain on each call, so a changed layer,
 * order or parent needs no invalidation here.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace qel {

DrawOrder Renderer::GetDrawOrder() const
{
    const Engine& engine = GetEngine();
    DrawOrder order;
    order.sceneOrder = engine.TreeOrder(Owner());
    const SortGroup* nearest = nullptr;
    const SortGroup* outer = nullptr;
    // The walk starts at the renderer's own object, so a group beside it counts. The first hit is
    // the nearest group, the last one the outermost.
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        if (const SortGroup* group = t->Owner().Get<SortGroup>(); group && group->Enabled()) {
            if (!nearest)
                nearest = group;
            outer = group;
        }
    if (!outer) {
        order.layer = engine.Layers().IndexOf(_sortingLayerName);
        order.groupOrder = _sortingOrder;
        order.groupSceneOrder = order.sceneOrder;
        return order;
    }
    order.layer = engine.Layers().IndexOf(outer->SortingLayerName());
    order.groupOrder = outer->SortingOrder();
    order.groupSceneOrder = engine.TreeOrder(outer->Owner());
    // One group of order 5 around a renderer of order 2 gives groupOrder 5, innerOrder 2, order 0.
    // A group of order 3 nested between them gives innerOrder 3 and order 2.
    if (nearest == outer) {
        order.innerOrder = _sortingOrder;
        order.innerSceneOrder = order.sceneOrder;
    } else {
        order.innerOrder = nearest->SortingOrder();
        order.innerSceneOrder = engine.TreeOrder(nearest->Owner());
        order.order = _sortingOrder;
    }
    return order;
}

void Renderer::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("sortingLayer", _sortingLayerName);
    visitor.Field("sortingOrder", _sortingOrder);
}

void Renderer::OnLiveStateChanged(bool live)
{
    auto& renderers = GetEngine()._renderers;
    if (live)
        renderers.push_back(this);
    else
        renderers.erase(std::remove(renderers.begin(), renderers.end(), this), renderers.end());
}

void SortGroup::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("sortingLayer", _sortingLayerName);
    visitor.Field("sortingOrder", _sortingOrder);
}

} // namespace qel
