#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace qel {

DrawOrder Renderer::GetDrawOrder() const
{
    const Engine& engine = GetEngine();
    DrawOrder order;
    order.sceneOrder = engine.TreeOrder(Owner());
    if (const SortGroup* group = Owner().GetInParent<SortGroup>(); group && group->Enabled()) {
        order.layer = engine.Layers().IndexOf(group->SortingLayerName());
        order.groupOrder = group->SortingOrder();
        order.groupSceneOrder = engine.TreeOrder(group->Owner());
        order.order = _sortingOrder;
    } else {
        order.layer = engine.Layers().IndexOf(_sortingLayerName);
        order.groupOrder = _sortingOrder;
        order.groupSceneOrder = order.sceneOrder;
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
