/*
 * Places each layer every frame from the depth and height functions of the derived class, and
 * answers which layer a transform belongs to and where it lies in it.
 */
#include "app/menu/ParallaxDepthScroller.h"

#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace qel {

float ParallaxDepthScroller::MaxPosition() const
{
    return layers.empty() ? 0.0f : GetLayerDepth(static_cast<std::int32_t>(layers.size()) - 1);
}

std::int32_t ParallaxDepthScroller::GetLayer(const Transform& transform) const
{
    // The walk goes upwards from the transform itself, so with nested layers the innermost one
    // wins.
    for (const Transform* t = &transform; t; t = t->Parent())
        for (std::size_t k = 0; k < layers.size(); ++k)
            if (layers[k].Get() == &t->Owner())
                return static_cast<std::int32_t>(k);
    return -1;
}

glm::vec2 ParallaxDepthScroller::GetLayerOffset(const Transform& transform) const
{
    const std::int32_t layer = GetLayer(transform);
    if (layer < 0)
        return {0, 0};
    // Going through world space and back into the layer cancels the layer's own scrolling. The w
    // of 1 makes the translations count.
    const glm::vec4 local = layers[static_cast<std::size_t>(layer)]->GetTransform().WorldToLocal() *
                            (transform.LocalToWorld() * glm::vec4(0, 0, 0, 1));
    return {local.x, local.y};
}

void ParallaxDepthScroller::OnFrame()
{
    for (std::size_t k = 0; k < layers.size(); ++k) {
        if (!layers[k])
            continue;
        Transform& layer = layers[k]->GetTransform();
        // Depth is taken relative to the scroll position, so a layer whose depth equals it stands
        // at GetPosition(0) * maxHeight.
        const float y = GetPosition(GetLayerDepth(static_cast<std::int32_t>(k)) - position) * maxHeight;
        layer.SetLocalPosition({0, y, layer.LocalPosition().z});
    }
}

void ParallaxDepthScroller::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("position", position);
    visitor.Field("maxHeight", maxHeight);
    visitor.Field("layers", layers);
}

} // namespace qel
