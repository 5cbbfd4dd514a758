/*
 * Moves boxes between spaces, measures an object's own box and finds the source a component hangs
 * on. FindSource works up the tree by recursion: the ancestor's GetSource may itself call
 * FindSource for the next one. The chain ends at a component that needs no ancestor, or at the
 * camera view once the root is passed.
 */
#include "ui/layout/Utilities.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collider3D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "ui/layout/RootSources.h"
#include "ui/layout/SourceComponent.h"

#include <glm/mat3x3.hpp>

namespace qel {

Bounds Utilities::TransformBounds(const glm::mat4& matrix, const Bounds& box)
{
    const glm::vec4 c = matrix * glm::vec4(box.center, 1.0f);
    const glm::vec3 center = glm::vec3(c) / c.w;
    // The 3x3 part leaves out the translation, so a size is scaled and turned but not shifted; a
    // scale of -1 in x turns a width of 4 into -4.
    const glm::vec3 size = glm::mat3(matrix) * box.Size();
    return Bounds::FromCenterSize(center, size);
}

Bounds Utilities::ToWorld(const Component& component, const Bounds& box)
{
    return TransformBounds(component.GetTransform().LocalToWorld(), box);
}

Bounds Utilities::ToLocal(const Component& component, const Bounds& box)
{
    return TransformBounds(component.GetTransform().WorldToLocal(), box);
}

Bounds Utilities::GetLocalBounds(const Component& component, const Bounds& defaultBounds)
{
    return GetLocalBounds(component.Owner(), defaultBounds);
}

Bounds Utilities::GetLocalBounds(const SceneObject& object, const Bounds& defaultBounds)
{
    // Colliders and renderers report world boxes, so the one found is brought back through the
    // object's world-to-local matrix.
    const glm::mat4 toLocal = object.GetTransform().WorldToLocal();
    if (const auto* c2 = object.Get<Collider2D>())
        return TransformBounds(toLocal, c2->WorldBounds());
    if (const auto* c3 = object.Get<Collider3D>())
        return TransformBounds(toLocal, c3->WorldBounds());
    if (const auto* r = object.Get<Renderer>())
        return TransformBounds(toLocal, r->WorldBounds());
    return defaultBounds;
}

std::unique_ptr<ISource> Utilities::FindSource(const Component& component)
{
    for (const Transform* t = component.GetTransform().Parent(); t; t = t->Parent())
        if (const auto* source = t->Owner().Get<SourceComponent>())
            return source->GetSource();
    return std::make_unique<CameraSource>(component.GetEngine());
}

} // namespace qel
