/*
 * Computes the inspector's tree one level at a time: a GetChildren call resolves its handle, reads
 * the live object and wraps what it finds in new entries. The scene side leads from scenes through
 * objects and components to fields, which FieldListing reads. The bundle side keeps only names and
 * looks the bundle up again on each call. Scene, object and component entries whose target is gone
 * report "(destroyed)" and list no children.
 */
#include "devtools/inspector/InspectorEntities.h"

#include "devtools/inspector/FieldListing.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "foundation/bundles/AssetBundle.h"
#include "foundation/data/DataObject.h"
#include "foundation/data/RManager.h"

#include <boost/json/serialize.hpp>

namespace qel {

namespace {

const Inspector::Content Destroyed = Inspector::Content::Text("(destroyed)");

// Returns the first loaded bundle with this name, or null when none has it. Callers use the
// pointer within one call and keep the name instead, since the bundle may be unloaded between
// calls.
const AssetBundle* FindBundle(const std::string& name)
{
    for (const AssetBundle* bundle : RManager::LoadedBundles())
        if (bundle && bundle->Name() == name)
            return bundle;
    return nullptr;
}

// The limit counts bytes and the cut leaves no mark: 20000 bytes come back as the first 16382,
// while 16382 or fewer pass unchanged.
std::string Cut(std::string text)
{
    if (text.size() > Inspector::BundleAssetEntity::MaxTextLength)
        text.resize(Inspector::BundleAssetEntity::MaxTextLength);
    return text;
}

} // namespace

Inspector::EntityArray::EntityArray(std::string name, std::vector<std::shared_ptr<IEntity>> children)
    : _name(std::move(name)), _children(std::move(children))
{
}

std::vector<std::shared_ptr<Inspector::IEntity>> Inspector::SceneManagerEntity::GetChildren() const
{
    std::vector<std::shared_ptr<IEntity>> out;
    for (Scene* scene : _engine.Scenes().LoadedScenes())
        out.push_back(std::make_shared<SceneEntity>(*scene));
    // Added after the loop, so the kept objects come last and stay reachable even when no scene is
    // loaded.
    out.push_back(std::make_shared<SceneEntity>(_engine.Scenes().KeptScene()));
    return out;
}

Inspector::Content Inspector::SceneEntity::GetContent() const
{
    return _scene ? Content{} : Destroyed;
}

std::vector<std::shared_ptr<Inspector::IEntity>> Inspector::SceneEntity::GetChildren() const
{
    std::vector<std::shared_ptr<IEntity>> out;
    // The handle is resolved once and the pointer serves the whole loop; a scene that is gone
    // gives an empty list.
    if (Scene* scene = _scene.Get())
        for (SceneObject* root : scene->RootObjects())
            if (root)
                out.push_back(std::make_shared<SceneObjectTreeEntity>(root->Name(), *root));
    return out;
}

Inspector::Content Inspector::SceneObjectTreeEntity::GetContent() const
{
    return _sceneObject ? Content{} : Destroyed;
}

std::vector<std::shared_ptr<Inspector::IEntity>> Inspector::SceneObjectTreeEntity::GetChildren() const
{
    std::vector<std::shared_ptr<IEntity>> out;
    SceneObject* object = _sceneObject.Get();
    if (!object)
        return out;
    // The components entry comes before the child objects, so an object with three children gives
    // four entries and one without children still gives one. Only direct children are wrapped
    // here; deeper levels are read when their own entry is asked.
    out.push_back(std::make_shared<SceneObjectEntity>(*object));
    const Transform& t = object->GetTransform();
    for (std::int32_t i = 0; i < t.ChildCount(); ++i)
        if (Transform* child = t.GetChild(i))
            out.push_back(std::make_shared<SceneObjectTreeEntity>(child->Owner().Name(), child->Owner()));
    return out;
}

Inspector::Content Inspector::SceneObjectEntity::GetContent() const
{
    return _sceneObject ? Content{} : Destroyed;
}

std::vector<std::shared_ptr<Inspector::IEntity>> Inspector::SceneObjectEntity::GetChildren() const
{
    std::vector<std::shared_ptr<IEntity>> out;
    SceneObject* object = _sceneObject.Get();
    if (!object)
        return out;
    // Added outside the component loop, so an object with an empty component list still shows its
    // transform.
    out.push_back(std::make_shared<TransformEntity>(*object));
    for (const std::unique_ptr<qel::Component>& c : object->Components())
        if (c)
            out.push_back(std::make_shared<ObjectEntity>(std::string(c->TypeName()), *c));
    return out;
}

Inspector::Content Inspector::TransformEntity::GetContent() const
{
    SceneObject* object = _sceneObject.Get();
    if (!object)
        return Destroyed;
    const Transform& t = object->GetTransform();
    using namespace InspectorText;
    return Content::Text("Transform:\nlocalPosition=" + Of(t.LocalPosition()) + "\nlocalRotation=" +
                         Of(t.LocalRotation()) + "\nlocalScale=" + Of(t.LocalScale()) + "\nposition=" +
                         Of(t.Position()) + "\nrotation=" + Of(t.Rotation()) + "\nlossyScale=" + Of(t.LossyScale()));
}

Inspector::Content Inspector::ObjectEntity::GetContent() const
{
    qel::Component* component = _object.Get();
    if (!component)
        return Destroyed;
    // The hook is asked first, which spares building the field listing when it answers. A hook
    // that returns nullopt declines this component, and the field text is shown as if no hook were
    // set.
    if (Inspector::ComponentContent)
        if (std::optional<Content> own = Inspector::ComponentContent(*component))
            return *own;
    return Content::Text(FieldListing::Of(*component, component->GetEngine()).text);
}

std::vector<std::shared_ptr<Inspector::IEntity>> Inspector::ObjectEntity::GetChildren() const
{
    qel::Component* component = _object.Get();
    if (!component)
        return {};
    // Builds the whole listing again and keeps only the entries. ComponentContent is not consulted
    // here, so a component with content of its own still lists the engine objects its fields name.
    return FieldListing::Of(*component, component->GetEngine()).children;
}

Inspector::Content Inspector::AssetEntity::GetContent() const
{
    IRenderer& renderer = _engine.RendererBackend();
    // Requested on every call, as the entry keeps only the path. A path that gives no texture
    // yields content of kind None, not an error text.
    const TextureHandle texture = renderer.LoadTexture(_path);
    if (!texture)
        return {};
    Content content;
    content.kind = Content::Kind::Image;
    content.texture = texture;
    content.textureSize = renderer.TextureSize(texture);
    return content;
}

Inspector::Content Inspector::PrefabNodeEntity::GetContent() const
{
    if (!_node)
        return {};
    using namespace InspectorText;
    std::string text = "Transform:\nlocalPosition=" + Of(_node->position) + "\nlocalRotation=" + Of(_node->rotation) +
                       "\nlocalScale=" + Of(_node->scale) + "\nactive=" + (_node->active ? "True" : "False");
    // One line per component record, with its fields as JSON: a disabled record of type "Door"
    // with one field speed of 2 adds "Door (disabled) {"speed":2}".
    for (const Prefab::ComponentRecord& record : _node->components)
        text += "\n" + record.type + (record.enabled ? "" : " (disabled)") + " " + boost::json::serialize(record.fields);
    return Content::Text(Cut(std::move(text)));
}

std::vector<std::shared_ptr<Inspector::IEntity>> Inspector::PrefabNodeEntity::GetChildren() const
{
    std::vector<std::shared_ptr<IEntity>> out;
    if (!_node)
        return out;
    // Each child entry gets a pointer into the same template together with a share of its
    // ownership, so the pointer stays valid after the parent entry is dropped. Passing the node
    // without _prefab would break that.
    for (const Prefab::Node& child : _node->children)
        out.push_back(std::make_shared<PrefabNodeEntity>(child.name, _prefab, &child));
    return out;
}

std::vector<std::shared_ptr<Inspector::IEntity>> Inspector::ArrayEntity::GetChildren() const
{
    qel::Component* component = _object.Get();
    if (!component)
        return {};
    // Reads all fields of the component to pick one list by name, so elements added or removed
    // since the last call are seen.
    FieldListing listing = FieldListing::Of(*component, _engine);
    auto it = listing.arrays.find(_field);
    // The listing is local, so its entries can be moved out. A field with no list under its name
    // gives no children.
    return it == listing.arrays.end() ? std::vector<std::shared_ptr<IEntity>>{} : std::move(it->second);
}

std::vector<std::shared_ptr<Inspector::IEntity>> Inspector::RManagerEntity::GetChildren() const
{
    std::vector<std::shared_ptr<IEntity>> out;
    for (const AssetBundle* bundle : RManager::LoadedBundles())
        if (bundle)
            out.push_back(std::make_shared<AssetBundleEntity>(bundle->Name()));
    return out;
}

std::vector<std::shared_ptr<Inspector::IEntity>> Inspector::AssetBundleEntity::GetChildren() const
{
    std::vector<std::shared_ptr<IEntity>> out;
    // Each entry gets the bundle's name beside the asset's, because BundleAssetEntity looks the
    // bundle up itself. A bundle no longer loaded lists nothing.
    if (const AssetBundle* bundle = FindBundle(_bundle))
        for (std::string& name : bundle->AssetNames())
            out.push_back(std::make_shared<BundleAssetEntity>(_bundle, std::move(name)));
    return out;
}

// Tries the asset as text first, then as a data object, and last shows the read error; a bundle
// that is gone gives no content.
Inspector::Content Inspector::BundleAssetEntity::GetContent() const
{
    const AssetBundle* bundle = FindBundle(_bundle);
    if (!bundle)
        return {};
    if (std::optional<std::string> text = bundle->LoadText(_asset))
        return Content::Text(Cut(std::move(*text)));
    // A data object: its text form (a bundle whose records cannot be read shows the reason).
    std::string error;
    // Data objects are compared by their own Name(), so the asset name is first turned into that
    // form.
    const std::string name = DataObjectAssetName(_asset);
    // Loads all of the bundle's data objects to show one; the first with the name wins, even if
    // error was also set.
    for (const std::shared_ptr<const DataObject>& object : bundle->LoadAllDataObjects(error))
        if (object && object->Name() == name)
            return Content::Text(Cut(object->ToString()));
    // Reached only when no object matched: the reason is shown if reading gave one, otherwise the
    // entry stays empty.
    return error.empty() ? Content{} : Content::Text(Cut(error));
}

} // namespace qel
