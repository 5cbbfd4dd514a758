/*
 * Keeps one process-wide list of handles to objects that outlive scene loads, filled by
 * PreserveOnLoad and emptied by Destroy.
 */
#include "engine/session/GameSession.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace qel {

namespace {
std::vector<Ref<SceneObject>>& Set()
{
    static std::vector<Ref<SceneObject>> objects;
    return objects;
}
} // namespace

void GameSession::PreserveOnLoad(SceneObject& obj)
{
    std::vector<Ref<SceneObject>>& objects = Set();
    const Ref<SceneObject> ref(obj);
    if (std::find(objects.begin(), objects.end(), ref) == objects.end())
        objects.push_back(ref);
    obj.GetEngine().Scenes().KeepOnLoad(obj);
}

void GameSession::Destroy()
{
    std::vector<Ref<SceneObject>> objects;
    // Emptying the shared list first means an object preserved while the others are torn down
    // lands in the new list and does not disturb this loop.
    objects.swap(Set());
    for (const Ref<SceneObject>& ref : objects)
        if (SceneObject* object = ref.Get())
            object->Destroy();
}

const std::vector<Ref<SceneObject>>& GameSession::Objects()
{
    return Set();
}

} // namespace qel
