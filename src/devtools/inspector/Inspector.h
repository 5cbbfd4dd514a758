#pragma once

// The object inspector's menu entry and the tree it browses. An entry is made on demand from
// live objects (scenes, scene objects, components, asset paths, bundles) and holds only handles
// that can tell their target is gone; its children and content are computed anew on every call,
// so each GUI pass shows the current state. A destroyed target keeps its entry, which then
// describes a destroyed object. No entry throws for a missing object: an unset reference, an
// empty list, an asset that fails to load or a bundle that is gone show as empty. Main thread
// only.

#include "devtools/debug/DebugActions.h"
#include "engine/backends/IRenderer.h"

#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qel {

class Engine;

class Inspector final : public DebugActions::Component {
public:
    // What an entry shows above its children: nothing, a text or an image.
    struct Content {
        enum class Kind { None, Text, Image };
        Kind kind = Kind::None;
        std::string text;
        TextureHandle texture;       // Image: a texture of the engine's renderer
        glm::ivec2 textureSize{0, 0};

        static Content Text(std::string text) { return {Kind::Text, std::move(text), {}, {}}; }
    };

    // Entries are shared: a parent's list, the window's current entry and its breadcrumbs.
    class IEntity {
    public:
        virtual ~IEntity() = default;
        virtual std::string GetName() const = 0;
        virtual Content GetContent() const = 0;
        virtual std::vector<std::shared_ptr<IEntity>> GetChildren() const = 0;
    };

    // The entry kinds (devtools/inspector/InspectorEntities.h).
    class EntityArray;
    class SceneManagerEntity;
    class SceneEntity;
    class SceneObjectTreeEntity;
    class SceneObjectEntity;
    class TransformEntity;
    class ObjectEntity;
    class AssetEntity;
    class PrefabNodeEntity;
    class ArrayEntity;
    class RManagerEntity;
    class AssetBundleEntity;
    class BundleAssetEntity;

    // What a component kind shows in place of its field text (the canvas rectangle's transform,
    // known to the window side, which installs it while it lives); none: the field text.
    static inline std::function<std::optional<Content>(const qel::Component&)> ComponentContent;

    // "Inspector": the scene manager and the loaded bundles.
    static std::shared_ptr<IEntity> Root(Engine& engine);

    void GetActions(DebugActions& actions) override;
    // Closes the menu and opens an inspector window over Root (another one when one is open).
    void StartInspector();
};

} // namespace qel
