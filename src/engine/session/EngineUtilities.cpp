#include "engine/session/EngineUtilities.h"

#include "engine/core/EngineObject.h"
#include "engine/scene/Transform.h"

namespace qel {

void EngineUtilities::ForEachChild(Transform& parent, const std::function<void(Transform&)>& action, bool recursive)
{
    for (std::int32_t i = 0; i < parent.ChildCount(); ++i) {
        Transform* child = parent.GetChild(i);
        action(*child);
        if (recursive && i < parent.ChildCount() && parent.GetChild(i) == child)
            ForEachChild(*child, action, true);
    }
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
