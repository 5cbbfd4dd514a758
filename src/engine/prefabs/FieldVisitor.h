#pragma once

#include "engine/core/Ref.h"
#include "engine/maths/Colour.h"
#include "engine/prefabs/AssetPath.h"

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace qel {

class Component;
class FieldVisitor;
class SceneObject;

// A reference field (Ref<T> to a SceneObject or a component type), seen without its type.
class RefAccess {
public:
    virtual ~RefAccess() = default;
    // The referenced type's name, for the inspector ("SceneObject", "BoxCollider2D").
    virtual std::string_view TargetTypeName() const = 0;
    // Points the field at `object` (a SceneObject reference) or at the first component of the
    // field's type on it; null clears it. Returns false, clearing the field, when `object` has
    // no such component.
    virtual bool AssignFrom(SceneObject* object) = 0;
    // The object the field points at now (the component's object), or null.
    virtual SceneObject* CurrentObject() const = 0;
    // The component the field points at now; null for a SceneObject reference or none.
    virtual Component* CurrentComponent() const = 0;
    // An access to the same field (kept by readers that resolve references later).
    virtual std::unique_ptr<RefAccess> Clone() const = 0;
};

// An enum field, seen as its enumerator names and numbers (the enum is described with
// BOOST_DESCRIBE_ENUM).
class EnumAccess {
public:
    struct Enumerator {
        std::string_view name;
        std::int64_t value;
    };
    virtual ~EnumAccess() = default;
    virtual std::span<const Enumerator> Enumerators() const = 0;
    virtual std::int64_t Get() const = 0;
    virtual void Set(std::int64_t value) = 0;
};

// A list field (std::vector<E>), seen element by element.
class ListAccess {
public:
    virtual ~ListAccess() = default;
    virtual std::size_t Size() const = 0;
    virtual void Resize(std::size_t size) = 0;
    // The element type as the inspector shows it ("float", "string", "Ref<SceneObject>").
    virtual std::string ElementTypeName() const = 0;
    // True when the elements name engine objects (references or asset paths), even with none.
    virtual bool ElementsAreObjects() const = 0;
    // Visits element `index` as a field named `name` (its position as text).
    virtual void VisitElement(std::size_t index, FieldVisitor& visitor, std::string_view name) = 0;
};

// A nested record field: a struct with a `void VisitFields(FieldVisitor&)` member.
class RecordAccess {
public:
    virtual ~RecordAccess() = default;
    virtual void VisitFields(FieldVisitor& visitor) = 0;
};

// Visits the authored fields of a component, once per field, in declaration order. A
// component describes its fields in VisitFields:
//
//   void VisitFields(FieldVisitor& v) override {
//       v.Field("size", _size);            // glm::vec2
//       v.Field("target", _target);        // Ref<Transform owner or component>
//       v.Field("clip", _clip);            // AssetPath
//       v.Field("mode", _mode);            // described enum
//       v.Field("entries", _entries);      // std::vector of any of these, or of records
//   }
//
// The prefab reader writes the authored values into the fields (a field the data lacks keeps
// its value); the run-time inspector reads and edits them. The same description serves both.
// Field kinds: bool; 32/64-bit integers; float and double; std::string; glm::vec2/3/4;
// glm::quat; Colour; AssetPath; described enums; Ref<SceneObject> and Ref<component type>;
// std::vector of any kind; records (structs with VisitFields).
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Visit(std::string_view name, bool& value) = 0;
    virtual void Visit(std::string_view name, std::int32_t& value) = 0;
    virtual void Visit(std::string_view name, std::int64_t& value) = 0;
    virtual void Visit(std::string_view name, float& value) = 0;
    virtual void Visit(std::string_view name, double& value) = 0;
    virtual void Visit(std::string_view name, std::string& value) = 0;
    virtual void Visit(std::string_view name, glm::vec2& value) = 0;
    virtual void Visit(std::string_view name, glm::vec3& value) = 0;
    virtual void Visit(std::string_view name, glm::vec4& value) = 0;
    virtual void Visit(std::string_view name, glm::quat& value) = 0;
    virtual void Visit(std::string_view name, Colour& value) = 0;
    virtual void Visit(std::string_view name, AssetPath& value) = 0;
    virtual void VisitEnum(std::string_view name, EnumAccess& value) = 0;
    virtual void VisitRef(std::string_view name, RefAccess& value) = 0;
    virtual void VisitList(std::string_view name, ListAccess& value) = 0;
    virtual void VisitRecord(std::string_view name, RecordAccess& value) = 0;

    // The one entry point components call; picks the kind from the field's type.
    template <class T>
    void Field(std::string_view name, T& value);
};

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

template <class T>
concept HasVisitFields = requires(T& t, FieldVisitor& v) { t.VisitFields(v); };

std::string_view ShortTypeName(const std::type_info& type); // demangled, namespaces removed
SceneObject* OwnerOf(Component& component);                 // component.Owner()

// A field kind's name for the inspector.
template <class T>
std::string FieldTypeName()
{
    if constexpr (std::is_same_v<T, bool>)
        return "bool";
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return "int";
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return "long";
    else if constexpr (std::is_same_v<T, float>)
        return "float";
    else if constexpr (std::is_same_v<T, double>)
        return "double";
    else if constexpr (std::is_same_v<T, std::string>)
        return "string";
    else if constexpr (std::is_same_v<T, glm::vec2>)
        return "vec2";
    else if constexpr (std::is_same_v<T, glm::vec3>)
        return "vec3";
    else if constexpr (std::is_same_v<T, glm::vec4>)
        return "vec4";
    else if constexpr (std::is_same_v<T, glm::quat>)
        return "quat";
    else if constexpr (IsRef<T>::value)
        return "Ref<" + std::string(ShortTypeName(typeid(std::remove_cvref_t<decltype(*std::declval<T&>().Get())>))) + ">";
    else if constexpr (IsVector<T>::value)
        return "List<" + FieldTypeName<typename T::value_type>() + ">";
    else
        return std::string(ShortTypeName(typeid(T)));
}

template <class T>
class RefAccessOf final : public RefAccess {
public:
    explicit RefAccessOf(Ref<T>& ref) : _ref(ref) {}
    std::string_view TargetTypeName() const override { return ShortTypeName(typeid(T)); }
    std::unique_ptr<RefAccess> Clone() const override { return std::make_unique<RefAccessOf>(_ref); }
    bool AssignFrom(SceneObject* object) override;
    Component* CurrentComponent() const override;
    SceneObject* CurrentObject() const override
    {
        T* target = _ref.Get();
        if (!target)
            return nullptr;
        if constexpr (std::is_same_v<T, SceneObject>)
            return target;
        else
            return OwnerOf(*target);
    }

private:
    Ref<T>& _ref;
};

template <class E>
class EnumAccessOf final : public EnumAccess {
public:
    explicit EnumAccessOf(E& value) : _value(value) {}
    std::span<const Enumerator> Enumerators() const override
    {
        static const std::vector<Enumerator> list = [] {
            std::vector<Enumerator> out;
            boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>(
                [&](auto e) { out.push_back({e.name, static_cast<std::int64_t>(e.value)}); });
            return out;
        }();
        return list;
    }
    std::int64_t Get() const override { return static_cast<std::int64_t>(_value); }
    void Set(std::int64_t value) override { _value = static_cast<E>(value); }

private:
    E& _value;
};

template <class V>
class ListAccessOf final : public ListAccess {
public:
    explicit ListAccessOf(V& list) : _list(list) {}
    std::size_t Size() const override { return _list.size(); }
    void Resize(std::size_t size) override { _list.resize(size); }
    std::string ElementTypeName() const override { return FieldTypeName<typename V::value_type>(); }
    bool ElementsAreObjects() const override
    {
        using E = typename V::value_type;
        return IsRef<E>::value || std::is_same_v<E, AssetPath>;
    }
    void VisitElement(std::size_t index, FieldVisitor& visitor, std::string_view name) override
    {
        if constexpr (std::is_same_v<typename V::value_type, bool>) {
            bool element = _list[index]; // std::vector<bool> has no element references
            visitor.Field(name, element);
            _list[index] = element;
        } else {
            visitor.Field(name, _list[index]);
        }
    }

private:
    V& _list;
};

template <class R>
class RecordAccessOf final : public RecordAccess {
public:
    explicit RecordAccessOf(R& record) : _record(record) {}
    void VisitFields(FieldVisitor& visitor) override { _record.VisitFields(visitor); }

private:
    R& _record;
};

} // namespace detail

template <class T>
void FieldVisitor::Field(std::string_view name, T& value)
{
    if constexpr (std::is_enum_v<T>) {
        static_assert(boost::describe::has_describe_enumerators<T>::value,
                      "enum fields are described with BOOST_DESCRIBE_ENUM");
        detail::EnumAccessOf<T> access(value);
        VisitEnum(name, access);
    } else if constexpr (detail::IsRef<T>::value) {
        detail::RefAccessOf<typename std::remove_cvref_t<decltype(*value.Get())>> access(value);
        VisitRef(name, access);
    } else if constexpr (detail::IsVector<T>::value) {
        detail::ListAccessOf<T> access(value);
        VisitList(name, access);
    } else if constexpr (detail::HasVisitFields<T>) {
        detail::RecordAccessOf<T> access(value);
        VisitRecord(name, access);
    } else {
        Visit(name, value); // a basic kind; an unsupported type fails to compile here
    }
}

} // namespace qel

#include "engine/scene/Component.h"

namespace qel::detail {

template <class T>
Component* RefAccessOf<T>::CurrentComponent() const
{
    if constexpr (std::is_same_v<T, SceneObject>)
        return nullptr;
    else
        return _ref.Get();
}

template <class T>
bool RefAccessOf<T>::AssignFrom(SceneObject* object)
{
    if (!object) {
        _ref.Reset();
        return true;
    }
    if constexpr (std::is_same_v<T, SceneObject>) {
        _ref = Ref<T>(object);
        return true;
    } else {
        _ref = Ref<T>(object->Get<T>());
        return static_cast<bool>(_ref);
    }
}

} // namespace qel::detail
