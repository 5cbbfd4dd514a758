/*
 * Turns a parsed prefab into live scene objects in three passes. The first walks the nodes depth
 * first, creating objects, attaching components and reading their fields, while a shared context
 * collects the references found and the objects made. The second resolves those references, and
 * the third lifts the wake deferral and wakes the components. The order matters: a component woken
 * earlier could see unresolved references or a half-built tree.
 */
#include "engine/prefabs/Instantiation.h"

#include "engine/core/Engine.h"
#include "engine/core/ObjectLog.h"
#include "engine/prefabs/JsonFieldReader.h"
#include "engine/prefabs/Prefab.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace qel {

struct Instantiation::Context {
    Engine& engine;
    Scene& scene;
    const Prefab& prefab;
    std::vector<JsonFieldReader::PendingRef> refs;
    std::vector<Ref<SceneObject>> made; // tree order
};

SceneObject& Instantiation::Make(Context& cx, const Prefab::Node& node, Transform* parent)
{
    Engine& engine = cx.engine;
    const Prefab& prefab = cx.prefab;
    {
        SceneObject& object = cx.scene.CreateObject(node.name, parent);
        object._deferWake = true;
        object._activeSelf = node.active;
        // An active node under an inactive parent gets false here; without a parent its own flag
        // decides.
        object._activeInHierarchy = node.active && (parent ? parent->Owner().ActiveInHierarchy() : true);
        Transform& t = object.GetTransform();
        t.SetLocalPosition(node.position);
        t.SetLocalRotation(node.rotation);
        t.SetLocalScale(node.scale);
        cx.made.emplace_back(object);
        for (const Prefab::ComponentRecord& record : node.components) {
            std::unique_ptr<Component> component = engine.Components().Create(record.type);
            if (!component) {
                ObjectLog::Warning("Unknown component type '" + record.type + "' in '" + prefab.SourceName() +
                                       "'; skipped",
                                   &object);
                continue;
            }
            component->_enabled = record.enabled;
            Component& added = object.AddComponent(std::move(component));
            JsonFieldReader reader(record.fields, added, prefab.SourceName(), cx.refs);
            // A component whose VisitFields throws is logged and stays attached with the fields
            // read so far, and the rest of the tree is still built.
            try {
                added.VisitFields(reader);
            } catch (...) {
                ObjectLog::Exception(std::current_exception(), "VisitFields", &added);
            }
        }
        for (const Prefab::Node& child : node.children)
            Make(cx, child, &t);
        return object;
    }
}

std::vector<SceneObject*> Instantiation::Build(Engine& engine, Scene& scene, const Prefab& prefab, Transform* parent)
{
    Context builder{engine, scene, prefab, {}, {}};
    std::vector<SceneObject*> roots;
    for (const Prefab::Node& node : prefab.Roots())
        roots.push_back(&Make(builder, node, parent));

    for (JsonFieldReader::PendingRef& ref : builder.refs)
        JsonFieldReader::Resolve(ref, prefab.SourceName(), parent);

    // Cleared on all objects before the first wake, so none of the tree is still deferred when
    // component code runs.
    for (const Ref<SceneObject>& ref : builder.made)
        if (SceneObject* object = ref.Get())
            object->_deferWake = false;
    for (const Ref<SceneObject>& ref : builder.made) {
        SceneObject* object = ref.Get();
        if (!object || !object->ActiveInHierarchy() || object->IsDestroying())
            continue;
        // The size is read again on each pass and no iterator is held, so the list may grow during
        // a wake.
        for (std::size_t i = 0; i < object->_components.size(); ++i) {
            Component& c = *object->_components[i];
            if (!c._awake && !c.IsDestroying())
                engine.Wake(c);
        }
    }
    return roots;
}

} // namespace qel
