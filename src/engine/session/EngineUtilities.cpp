/*
 * Walks, sizes and queries the child lists of transforms, with liveness checks for objects that
 * may already be gone.
 */
#include "engine/session/EngineUtilities.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace qel {

void EngineUtilities::ForEachChild(Transform& parent, const std::function<void(Transform&)>& action, bool recursive)
{
    for (std::int32_t i = 0; i < parent.ChildCount(); ++i) {
        Transform* child = parent.GetChild(i);
        action(*child);
        // The action may have removed or moved the child, so the walk descends just when the same
        // pointer still stands at this index.
        if (recursive && i < parent.ChildCount() && parent.GetChild(i) == child)
            ForEachChild(*child, action, true);
    }
}

Transform* EngineUtilities::GetChildSafe(const Transform& parent, std::int32_t index)
{
    return index >= 0 && index < parent.ChildCount() ? parent.GetChild(index) : nullptr;
}

void EngineUtilities::EnsureChildCount(Transform& parent, const Prefab& templatePrefab, std::int32_t count)
{
    Engine& engine = parent.Owner().GetEngine();
    for (std::int32_t i = parent.ChildCount(); i < count; ++i)
        engine.Instantiate(templatePrefab, &parent);
    // A negative count is treated as 0, so the index starts in range. Destruction is deferred, so
    // positions hold still while the loop runs: with 5 children and a count of 2, positions 2, 3
    // and 4 go.
    for (std::int32_t i = std::max(count, 0); i < parent.ChildCount(); ++i)
        engine.Destroy(parent.GetChild(i)->Owner());
}

bool EngineUtilities::IsParentOf(const SceneObject& parent, const SceneObject* object)
{
    if (!object || !object->IsAlive() || !parent.IsAlive())
        return false;
    return object->GetTransform().IsChildOf(parent.GetTransform());
}

bool EngineUtilities::IsNullOrDestroyedVantorObject(const EngineObject* object)
{
    return !object || !object->IsAlive();
}

} // namespace qel
