/*
 * Answers a component's field visits with values from a JSON object, converting each to the
 * field's type or warning and leaving the field as it was. Every visit fetches its value through
 * one lookup, which normally searches the current object by key but hands over a list element
 * directly when one is pending. Lists and records work by changing what that lookup sees and then
 * visiting again with the same reader. References to objects are queued with a cloned accessor,
 * and Resolve must run on them after the tree is built.
 */
#include "engine/prefabs/JsonFieldReader.h"

#include "engine/core/ObjectLog.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "foundation/core/EnumNames.h"

#include <cmath>
#include <limits>

namespace qel {

namespace {

// Accepts the three ways Boost.JSON stores a number, so 1, 1.0 and a value above the signed 64-bit
// range all read as a double.
std::optional<double> Number(const boost::json::value& v)
{
    if (v.is_double())
        return v.get_double();
    if (v.is_int64())
        return static_cast<double>(v.get_int64());
    if (v.is_uint64())
        return static_cast<double>(v.get_uint64());
    return std::nullopt;
}

// A number a float holds (a larger one would convert to no defined value).
std::optional<float> FloatNumber(const boost::json::value& v)
{
    // The check comes before the cast: 1e39 is a valid double but exceeds the largest float, about
    // 3.4e38, and is refused.
    const std::optional<double> n = Number(v);
    if (!n || std::abs(*n) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(*n);
}

// Takes whole numbers however they are written: 3.0 gives 3, while 3.5 gives none instead of being
// truncated.
std::optional<std::int64_t> Integer(const boost::json::value& v)
{
    if (v.is_int64())
        return v.get_int64();
    if (v.is_uint64() && v.get_uint64() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return static_cast<std::int64_t>(v.get_uint64());
    if (v.is_double()) {
        const double d = v.get_double();
        // The bound lies just under the 64-bit limit of about 9.22e18, so the cast below is always
        // defined.
        if (std::isfinite(d) && d == std::trunc(d) && std::abs(d) < 9.0e18)
            return static_cast<std::int64_t>(d);
    }
    return std::nullopt;
}

} // namespace

JsonFieldReader::JsonFieldReader(const boost::json::object& fields, Component& component, const std::string& sourceName,
                                 std::vector<PendingRef>& refs)
    : _fields(&fields), _component(component), _sourceName(sourceName), _refs(refs)
{
}

const boost::json::value* JsonFieldReader::Lookup(std::string_view name)
{
    // The pending element is handed out once and cleared in the same step. If a list element is a
    // record, VisitRecord takes the element here, and the record's own fields are then looked up
    // by key again.
    if (_element)
        return std::exchange(_element, nullptr);
    return _fields->if_contains(name);
}

void JsonFieldReader::Wrong(std::string_view name, std::string_view expected)
{
    ObjectLog::Warning("Field '" + std::string(name) + "' of " + std::string(_component.TypeName()) + " in '" +
                           _sourceName + "' is not " + std::string(expected) + "; it keeps its value",
                       &_component);
}

void JsonFieldReader::Visit(std::string_view name, bool& value)
{
    if (const boost::json::value* v = Lookup(name)) {
        if (v->is_bool())
            value = v->get_bool();
        else
            Wrong(name, "a boolean");
    }
}

void JsonFieldReader::Visit(std::string_view name, std::int32_t& value)
{
    if (const boost::json::value* v = Lookup(name)) {
        const std::optional<std::int64_t> n = Integer(*v);
        // Compared at 64 bits before narrowing, so 3000000000 is refused with a warning instead of
        // wrapping to a negative number.
        if (n && *n >= std::numeric_limits<std::int32_t>::min() && *n <= std::numeric_limits<std::int32_t>::max())
            value = static_cast<std::int32_t>(*n);
        else
            Wrong(name, "a 32-bit integer");
    }
}

void JsonFieldReader::Visit(std::string_view name, std::int64_t& value)
{
    if (const boost::json::value* v = Lookup(name)) {
        if (const std::optional<std::int64_t> n = Integer(*v))
            value = *n;
        else
            Wrong(name, "an integer");
    }
}

void JsonFieldReader::Visit(std::string_view name, float& value)
{
    if (const boost::json::value* v = Lookup(name)) {
        if (const std::optional<float> n = FloatNumber(*v))
            value = *n;
        else
            Wrong(name, "a number in the range of a float");
    }
}

void JsonFieldReader::Visit(std::string_view name, double& value)
{
    if (const boost::json::value* v = Lookup(name)) {
        if (const std::optional<double> n = Number(*v))
            value = *n;
        else
            Wrong(name, "a number");
    }
}

void JsonFieldReader::Visit(std::string_view name, std::string& value)
{
    if (const boost::json::value* v = Lookup(name)) {
        if (v->is_string())
            value = std::string(v->get_string());
        else
            Wrong(name, "a text");
    }
}

// Fills a vector-like type from an array of minSize to n numbers. The parts are gathered in a
// local buffer first, so a bad number in the middle leaves the field wholly unchanged.
template <class V>
void JsonFieldReader::ReadVector(std::string_view name, V& value, std::size_t minSize, std::string_view expected)
{
    const boost::json::value* v = Lookup(name);
    if (!v)
        return;
    // Counts the components from the size, 12 / 4 = 3 for a vec3, so V must consist of nothing but
    // floats.
    constexpr std::size_t n = sizeof(V) / sizeof(float);
    const boost::json::array* a = v->if_array();
    if (!a || a->size() < minSize || a->size() > n) {
        Wrong(name, expected);
        return;
    }
    float parts[n];
    for (std::size_t i = 0; i < n; ++i)
        parts[i] = 1.0f; // only a colour may leave its last part out
    for (std::size_t i = 0; i < a->size(); ++i) {
        const std::optional<float> part = FloatNumber((*a)[i]);
        if (!part) {
            Wrong(name, expected);
            return;
        }
        parts[i] = *part;
    }
    // The data puts w last but the glm constructor takes it first, hence parts[3] in front.
    // Normalizing lets authors write any length: [0, 0, 0, 2] becomes the identity.
    if constexpr (std::is_same_v<V, glm::quat>)
        value = glm::normalize(glm::quat(parts[3], parts[0], parts[1], parts[2]));
    else if constexpr (std::is_same_v<V, Colour>)
        value = Colour{parts[0], parts[1], parts[2], parts[3]};
    else
        for (std::size_t i = 0; i < n; ++i)
            value[static_cast<typename V::length_type>(i)] = parts[i];
}

void JsonFieldReader::Visit(std::string_view name, glm::vec2& value) { ReadVector(name, value, 2, "an array of 2 numbers"); }
void JsonFieldReader::Visit(std::string_view name, glm::vec3& value) { ReadVector(name, value, 3, "an array of 3 numbers"); }
void JsonFieldReader::Visit(std::string_view name, glm::vec4& value) { ReadVector(name, value, 4, "an array of 4 numbers"); }
void JsonFieldReader::Visit(std::string_view name, glm::quat& value)
{
    ReadVector(name, value, 4, "a quaternion [x, y, z, w]");
}
// The minimum of 3 makes alpha optional: [1, 0, 0] reads as opaque red with alpha 1.
void JsonFieldReader::Visit(std::string_view name, Colour& value) { ReadVector(name, value, 3, "a colour [r, g, b, a]"); }

void JsonFieldReader::Visit(std::string_view name, AssetPath& value)
{
    if (const boost::json::value* v = Lookup(name)) {
        if (v->is_string())
            value.path = std::string(v->get_string());
        else if (v->is_null())
            value.path.clear();
        else
            Wrong(name, "an asset path");
    }
}

// A text is matched against the names without regard to case, and a number against the listed
// values, where 2.0 counts as 2. A text such as "2" is not tried as a number. The first match
// wins; with none, the field is left alone with a warning.
void JsonFieldReader::VisitEnum(std::string_view name, EnumAccess& value)
{
    const boost::json::value* v = Lookup(name);
    if (!v)
        return;
    if (v->is_string()) {
        for (const EnumAccess::Enumerator& e : value.Enumerators()) {
            if (EqualsIgnoreCase(e.name, v->get_string())) {
                value.Set(e.value);
                return;
            }
        }
    } else if (const std::optional<std::int64_t> n = Integer(*v)) {
        // Only a number the enumeration lists: anything else (one outside its type's range
        // would be cut down to its low bits) is refused.
        for (const EnumAccess::Enumerator& e : value.Enumerators()) {
            if (e.value == *n) {
                value.Set(*n);
                return;
            }
        }
    }
    Wrong(name, "a name or number of the enumeration");
}

void JsonFieldReader::VisitRef(std::string_view name, RefAccess& value)
{
    const boost::json::value* v = Lookup(name);
    if (!v)
        return;
    // An explicit null needs no target, so it empties the field at once, unlike a missing key,
    // which leaves it alone.
    if (v->is_null()) {
        value.AssignFrom(nullptr);
        return;
    }
    if (!v->is_string()) {
        Wrong(name, "an object path");
        return;
    }
    // The clone is owned by the queue and outlives this visit. The component is held through a
    // Ref, so Resolve can tell if it has gone by then.
    _refs.push_back(PendingRef{value.Clone(), Ref<Component>(_component), std::string(name), std::string(v->get_string())});
}

void JsonFieldReader::VisitList(std::string_view name, ListAccess& value)
{
    const boost::json::value* v = Lookup(name);
    if (!v)
        return;
    const boost::json::array* a = v->if_array();
    if (!a) {
        Wrong(name, "a list");
        return;
    }
    // The list takes the length of the data before the elements are read, so an empty array
    // empties it. An element of the wrong kind is warned about but keeps its place, and later
    // elements do not shift.
    value.Resize(a->size());
    for (std::size_t i = 0; i < a->size(); ++i) {
        _element = &(*a)[i];
        // The index goes into the name so that a warning can point to one element, such as
        // slots[2].
        value.VisitElement(i, *this, std::string(name) + "[" + std::to_string(i) + "]");
        // Needed if the element's visitor never asked for a value: the next lookup would otherwise
        // receive this element in place of its own field.
        _element = nullptr;
    }
}

void JsonFieldReader::VisitRecord(std::string_view name, RecordAccess& value)
{
    const boost::json::value* v = Lookup(name);
    if (!v)
        return;
    const boost::json::object* o = v->if_object();
    if (!o) {
        Wrong(name, "a record");
        return;
    }
    // Lookups by name go to the nested object until the outer one is put back, so a key missing in
    // the record is not searched for in the enclosing object. Records within records unwind in the
    // same way.
    const boost::json::object* outer = std::exchange(_fields, o);
    value.VisitFields(*this);
    _fields = outer;
}

void JsonFieldReader::Resolve(PendingRef& ref, const std::string& sourceName, const Transform* outside)
{
    Component* component = ref.component.Get();
    if (!component)
        return;
    const SceneObject* root = &component->Owner();
    // Climbs to the topmost object below `outside`. With P as `outside` and a tree P > A > B, a
    // component on B gets A as root; with null the climb ends at the object without a parent.
    while (root->GetTransform().Parent() && root->GetTransform().Parent() != outside)
        root = &root->GetTransform().Parent()->Owner();
    SceneObject* target = component->Owner().Find(ref.path, root);
    const std::string where = "Reference '" + ref.field + "' of " + std::string(component->TypeName()) + " in '" +
                              sourceName + "'";
    if (!target) {
        ref.access->AssignFrom(nullptr);
        ObjectLog::Warning(where + ": no object at '" + ref.path + "' in the instantiated tree", component);
        return;
    }
    // Here the object was found, and a false result is reported as that object lacking the wanted
    // component type.
    if (!ref.access->AssignFrom(target))
        ObjectLog::Warning(where + ": '" + ref.path + "' has no " + std::string(ref.access->TargetTypeName()), component);
}

} // namespace qel
