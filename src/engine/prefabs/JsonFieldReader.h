#pragma once

#include "engine/core/Ref.h"
#include "engine/prefabs/FieldVisitor.h"

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <memory>
#include <string>
#include <vector>

namespace qel {

class Component;
class SceneObject;
class Transform;

// Writes authored JSON values into a component's fields as its VisitFields describes them. A
// key the data lacks leaves the field alone; a value of the wrong kind leaves it alone with an
// engine warning naming the field, the component and the source. References are only noted
// (PendingRef) and resolved once the whole tree exists. Main thread only.
class JsonFieldReader final : public FieldVisitor {
public:
    struct PendingRef {
        std::unique_ptr<RefAccess> access;
        Ref<Component> component; // whose field it is
        std::string field;
        std::string path;         // relative to the component's object
    };

    JsonFieldReader(const boost::json::object& fields, Component& component, const std::string& sourceName,
                    std::vector<PendingRef>& refs);

    // Points the noted field at its target inside the instantiated tree whose root is the
    // component's ancestor just below `outside` (the instantiation's parent; null for a root):
    // a path that finds nothing there (climbing above that root included), or an object without
    // the field's component type, leaves it empty with an engine warning.
    static void Resolve(PendingRef& ref, const std::string& sourceName, const Transform* outside);

    void Visit(std::string_view name, bool& value) override;
    void Visit(std::string_view name, std::int32_t& value) override;
    void Visit(std::string_view name, std::int64_t& value) override;
    void Visit(std::string_view name, float& value) override;
    void Visit(std::string_view name, double& value) override;
    void Visit(std::string_view name, std::string& value) override;
    void Visit(std::string_view name, glm::vec2& value) override;
    void Visit(std::string_view name, glm::vec3& value) override;
    void Visit(std::string_view name, glm::vec4& value) override;
    void Visit(std::string_view name, glm::quat& value) override;
    void Visit(std::string_view name, Colour& value) override;
    void Visit(std::string_view name, AssetPath& value) override;
    void VisitEnum(std::string_view name, EnumAccess& value) override;
    void VisitRef(std::string_view name, RefAccess& value) override;
    void VisitList(std::string_view name, ListAccess& value) override;
    void VisitRecord(std::string_view name, RecordAccess& value) override;

private:
    const boost::json::value* Lookup(std::string_view name);
    void Wrong(std::string_view name, std::string_view expected);
    template <class V>
    void ReadVector(std::string_view name, V& value, std::size_t minSize, std::string_view expected);

    const boost::json::object* _fields;
    const boost::json::value* _element = nullptr; // set while a list element is visited
    Component& _component;
    const std::string& _sourceName;
    std::vector<PendingRef>& _refs;
};

} // namespace qel
