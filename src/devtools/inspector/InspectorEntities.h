#pragma once

// The inspector's entry kinds. Each holds handles (Ref, names looked up again, the engine that
// owns the window) rather than pointers into live state, and computes its children and content
// on each call. Main thread only.

#include "devtools/inspector/Inspector.h"
#include "engine/core/Ref.h"
#include "engine/prefabs/Prefab.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <memory>
#include <string>
#include <vector>

namespace qel {

class Engine;

class Inspector::EntityArray final : public Inspector::IEntity {
public:
    EntityArray(std::string name, std::vector<std::shared_ptr<IEntity>> children);
    std::string GetName() const override { return _name; }
    Content GetContent() const override { return {}; }
    std::vector<std::shared_ptr<IEntity>> GetChildren() const override { return _children; }

private:
    std::string _name;
    std::vector<std::shared_ptr<IEntity>> _children;
};

// "Scene Manager": the loaded scenes in load order, then the scene of the kept objects.
class Inspector::SceneManagerEntity final : public Inspector::IEntity {
public:
    explicit SceneManagerEntity(Engine& engine) : _engine(engine) {}
    std::string GetName() const override { return "Scene Manager"; }
    Content GetContent() const override { return {}; }
    std::vector<std::shared_ptr<IEntity>> GetChildren() const override;

private:
    Engine& _engine; // owns the inspector window, so outlives its entries
};

// A scene: its root objects in order.
class Inspector::SceneEntity final : public Inspector::IEntity {
public:
    explicit SceneEntity(Scene& scene) : _scene(&scene), _name(scene.Name()) {}
    std::string GetName() const override { return _name; }
    Content GetContent() const override;
    std::vector<std::shared_ptr<IEntity>> GetChildren() const override;

private:
    Ref<Scene> _scene;
    std::string _name;
};

// An object in its tree: its components first, then one entry per child object.
class Inspector::SceneObjectTreeEntity final : public Inspector::IEntity {
public:
    SceneObjectTreeEntity(std::string name, SceneObject& object) : _name(std::move(name)), _sceneObject(&object) {}
    std::string GetName() const override { return _name; }
    Content GetContent() const override;
    std::vector<std::shared_ptr<IEntity>> GetChildren() const override;

private:
    std::string _name;
    Ref<SceneObject> _sceneObject;
};

// "<name> Components": the object's transform, then its components in order.
class Inspector::SceneObjectEntity final : public Inspector::IEntity {
public:
    explicit SceneObjectEntity(SceneObject& object) : _sceneObject(&object), _name(object.Name()) {}
    std::string GetName() const override { return _name + " Components"; }
    Content GetContent() const override;
    std::vector<std::shared_ptr<IEntity>> GetChildren() const override;

private:
    Ref<SceneObject> _sceneObject;
    std::string _name;
};

// "Transform": local and world position, rotation and scale.
class Inspector::TransformEntity final : public Inspector::IEntity {
public:
    explicit TransformEntity(SceneObject& object) : _sceneObject(&object) {}
    std::string GetName() const override { return "Transform"; }
    Content GetContent() const override;
    std::vector<std::shared_ptr<IEntity>> GetChildren() const override { return {}; }

private:
    Ref<SceneObject> _sceneObject;
};

// A component: its field text, and an entry per field that names an engine object.
class Inspector::ObjectEntity final : public Inspector::IEntity {
public:
    ObjectEntity(std::string name, qel::Component& component) : _name(std::move(name)), _object(&component) {}
    std::string GetName() const override { return _name; }
    Content GetContent() const override;
    std::vector<std::shared_ptr<IEntity>> GetChildren() const override;

private:
    std::string _name;
    Ref<qel::Component> _object;
};

// An asset path that is not a template: the image it names, or nothing when it is no image or
// fails to load.
class Inspector::AssetEntity final : public Inspector::IEntity {
public:
    AssetEntity(std::string name, Engine& engine, std::string path)
        : _name(std::move(name)), _engine(engine), _path(std::move(path))
    {
    }
    std::string GetName() const override { return _name; }
    Content GetContent() const override;
    std::vector<std::shared_ptr<IEntity>> GetChildren() const override { return {}; }

private:
    std::string _name;
    Engine& _engine;
    std::string _path;
};

// One object of a template (a prefab in no loaded scene): its place and component records as
// text, its child objects as entries. A template that fails to load shows nothing.
class Inspector::PrefabNodeEntity final : public Inspector::IEntity {
public:
    PrefabNodeEntity(std::string name, std::shared_ptr<const Prefab> prefab, const Prefab::Node* node)
        : _name(std::move(name)), _prefab(std::move(prefab)), _node(node)
    {
    }
    std::string GetName() const override { return _name; }
    Content GetContent() const override;
    std::vector<std::shared_ptr<IEntity>> GetChildren() const override;

private:
    std::string _name;
    std::shared_ptr<const Prefab> _prefab; // keeps _node alive
    const Prefab::Node* _node;             // in _prefab; null with it
};

// A list field of engine objects: one entry per set element, "<field>[<i>]=<element>", read
// from the component again on each call.
class Inspector::ArrayEntity final : public Inspector::IEntity {
public:
    ArrayEntity(std::string name, Engine& engine, qel::Component& component, std::string field)
        : _name(std::move(name)), _engine(engine), _object(&component), _field(std::move(field))
    {
    }
    std::string GetName() const override { return _name; }
    Content GetContent() const override { return {}; }
    std::vector<std::shared_ptr<IEntity>> GetChildren() const override;

private:
    std::string _name;
    Engine& _engine;
    Ref<qel::Component> _object;
    std::string _field;
};

// "RManager": the loaded game-data bundles in load order.
class Inspector::RManagerEntity final : public Inspector::IEntity {
public:
    std::string GetName() const override { return "RManager"; }
    Content GetContent() const override { return {}; }
    std::vector<std::shared_ptr<IEntity>> GetChildren() const override;
};

// A bundle, found by name on each call: one entry per asset in the bundle's order.
class Inspector::AssetBundleEntity final : public Inspector::IEntity {
public:
    explicit AssetBundleEntity(std::string bundle) : _bundle(std::move(bundle)) {}
    std::string GetName() const override { return _bundle; }
    Content GetContent() const override { return {}; }
    std::vector<std::shared_ptr<IEntity>> GetChildren() const override;

private:
    std::string _bundle;
};

// One asset of a bundle: a data object's text form and record, or a text asset's text.
class Inspector::BundleAssetEntity final : public Inspector::IEntity {
public:
    BundleAssetEntity(std::string bundle, std::string asset) : _bundle(std::move(bundle)), _asset(std::move(asset)) {}
    std::string GetName() const override { return _asset; }
    Content GetContent() const override;
    std::vector<std::shared_ptr<IEntity>> GetChildren() const override { return {}; }

    // Longest text shown for one asset (the GUI's label bound).
    static constexpr std::size_t MaxTextLength = 16382;

private:
    std::string _bundle;
    std::string _asset;
};

} // namespace qel
