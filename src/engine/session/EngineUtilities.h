#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace qel {

class EngineObject;
class Prefab;
class Transform;

// The object helpers of the shared utilities that work on scene objects. They live here, not
// in foundation's QelUtilities, because foundation does not know the engine; the names are the
// same. Main thread only.
class EngineUtilities {
public:
    // The T of the object, else of its nearest ancestor that has one; null when none (also
    // for a null or destroyed object).
    template <class T>
    static T* FindComponentInParent(const SceneObject* object)
    {
        return object && object->IsAlive() ? object->GetInParent<T>() : nullptr;
    }

    // Among the T components of the object and all its descendants (inactive ones included),
    // depth first with each object's components in order, the first whose own object is named
    // `name`; null when none.
    template <class T>
    static T* GetChildComponentWithParentName(const SceneObject* object, std::string_view name)
    {
        if (!object)
            return nullptr;
        if (object->Name() == name)
            if (T* t = object->Get<T>())
                return t;
        const Transform& tr = object->GetTransform();
        for (std::int32_t i = 0; i < tr.ChildCount(); ++i)
            if (T* t = GetChildComponentWithParentName<T>(&tr.GetChild(i)->Owner(), name))
                return t;
        return nullptr;
    }

    // Calls `action` for each direct child, by index from 0 while the index is below the
    // current child count (children added or removed by the action count); with `recursive`
    // it descends into each child right after visiting it.
    static void ForEachChild(Transform& parent, const std::function<void(Transform&)>& action, bool recursive);

    // The child at `index`; null when `index` is negative or not below the child count.
    static Transform* GetChildSafe(const Transform& parent, std::int32_t index);

    // Instantiates `templatePrefab` under `parent` until it has `count` children, then asks the
    // engine to destroy every child at positions `count` and above (they go in this frame's
    // destroy pass, so ChildCount() counts them until then).
    static void EnsureChildCount(Transform& parent, const Prefab& templatePrefab, std::int32_t count);

    // False when `object` is null or destroyed; otherwise true when it is `parent` or one of
    // its descendants.
    static bool IsParentOf(const SceneObject& parent, const SceneObject* object);

    // True for a null object and for one whose destruction has completed.
    static bool IsNullOrDestroyedVantorObject(const EngineObject* object);
    template <class T>
    static bool IsNullOrDestroyedVantorObject(const Ref<T>& object)
    {
        return !object;
    }
};

} // namespace qel
