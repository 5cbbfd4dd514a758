#pragma once

#include "foundation/core/EnumNames.h"
#include "foundation/json/JsonWriter.h"

#include <boost/describe/bases.hpp>
#include <boost/describe/enum.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/describe/members.hpp>
#include <boost/json/value.hpp>
#include <boost/mp11/algorithm.hpp>

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

// The one reader and writer of plain JSON records.
//
// A record is a struct (or class) described once with BOOST_DESCRIBE_STRUCT or
// BOOST_DESCRIBE_CLASS; its public fields are the JSON keys, a trailing underscore dropped
// (`class_` is the key "class"). Reading matches keys by field name: a missing key keeps the
// field's current value, an unknown key is ignored, and a value of the wrong type fails the read
// with an error naming the field path ("startData.deck[2]: expected a string"). Reading never
// throws for bad input. Writing emits the fields in declaration order, base-class fields first.
//
// Field types: bool; every integer type (a number with an integral value in the type's range);
// float and double (finite only); std::string; enums (written as their number; read from a number or, for
// described enums, from an enumerator name in any letter case); std::vector, std::optional (null
// = none), std::map and std::unordered_map keyed by text or integers; nested records;
// boost::json::value / object / array kept as they are. JSON null read into a text, a list, a map
// or a nested record resets it to empty / default. Other types: specialize qel::JsonCodec<T>.
namespace qel {

// Where a read failed: the path of the failing value and what was wrong.
class JsonReadContext {
public:
    bool Fail(std::string_view what);
    const std::string& Error() const { return _error; }

    void PushKey(std::string_view key) { _path.emplace_back(key); }
    void PushIndex(std::size_t index) { _path.emplace_back(index); }
    void Pop() { _path.pop_back(); }

private:
    std::vector<std::variant<std::string_view, std::size_t>> _path;
    std::string _error;
};

// Customization point for types that are not plain records:
//   template <> struct qel::JsonCodec<MyType> {
//       static bool Read(const boost::json::value& v, MyType& out, qel::JsonReadContext& ctx);
//       static void Write(const MyType& v, qel::JsonWriter& w);
//   };
// Read reports a failure with `return ctx.Fail("expected ...")`.
template <class T>
struct JsonCodec {
    using NotSpecialized = void;
};

namespace json_detail {

template <class T>
concept HasCodec = !requires { typename JsonCodec<T>::NotSpecialized; };

template <class T>
concept Described = boost::describe::has_describe_members<T>::value;

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

template <class T>
concept Integer = std::is_integral_v<T> && !std::is_same_v<T, bool>;

constexpr std::string_view KeyOf(const char* name) {
    std::string_view key(name);
    if (!key.empty() && key.back() == '_')
        key.remove_suffix(1);
    return key;
}

template <class T>
constexpr auto Members() {
    return boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_inherited>();
}

bool ReadInt64(const boost::json::value& v, std::int64_t& out);
bool ReadUInt64(const boost::json::value& v, std::uint64_t& out);

template <class T>
bool ReadValue(const boost::json::value& v, T& out, JsonReadContext& ctx);
template <class T>
void WriteValue(const T& value, JsonWriter& w);

template <Integer T>
bool ReadIntegral(const boost::json::value& v, T& out, JsonReadContext& ctx) {
    if constexpr (std::is_signed_v<T>) {
        std::int64_t n = 0;
        if (!ReadInt64(v, n))
            return ctx.Fail("expected an integer");
        if (n < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            n > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
            return ctx.Fail("integer out of range");
        out = static_cast<T>(n);
    } else {
        std::uint64_t n = 0;
        if (!ReadUInt64(v, n))
            return ctx.Fail("expected a non-negative integer");
        if (n > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
            return ctx.Fail("integer out of range");
        out = static_cast<T>(n);
    }
    return true;
}

template <class E>
bool ReadEnum(const boost::json::value& v, E& out, JsonReadContext& ctx) {
    using U = std::underlying_type_t<E>;
    constexpr bool described = boost::describe::has_describe_enumerators<E>::value;
    if (v.is_string()) {
        if constexpr (described) {
            const std::optional<E> found = EnumFromName<E>(v.get_string());
            if (!found) {
                std::string allowed;
                boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>(
                    [&](auto d) { allowed += (allowed.empty() ? "" : ", ") + std::string(d.name); });
                return ctx.Fail("unknown enumerator name \"" + std::string(v.get_string()) + "\" (allowed: " +
                                allowed + ")");
            }
            out = *found;
            return true;
        } else {
            return ctx.Fail("expected an integer");
        }
    }
    U raw{};
    if (!ReadValue(v, raw, ctx))
        return false;
    if constexpr (described) {
        bool known = false;
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>(
            [&](auto d) { known = known || static_cast<U>(d.value) == raw; });
        if (!known)
            return ctx.Fail("value outside the enumeration");
    }
    out = static_cast<E>(raw);
    return true;
}

template <class K>
bool ReadMapKey(std::string_view key, K& out) {
    if constexpr (std::is_same_v<K, std::string>) {
        out.assign(key);
        return true;
    } else {
        static_assert(Integer<K>, "map keys are text or integers");
        const char* end = key.data() + key.size();
        auto [ptr, ec] = std::from_chars(key.data(), end, out);
        return ec == std::errc() && ptr == end;
    }
}

template <class T>
bool ReadFields(const boost::json::object& object, T& out, JsonReadContext& ctx) {
    bool ok = true;
    boost::mp11::mp_for_each<decltype(Members<T>())>([&](auto d) {
        if (!ok)
            return;
        constexpr std::string_view key = KeyOf(d.name);
        const boost::json::value* field = object.if_contains(key);
        if (!field)
            return;
        ctx.PushKey(key);
        ok = ReadValue(*field, out.*d.pointer, ctx);
        ctx.Pop();
    });
    return ok;
}

template <class T>
bool ReadValue(const boost::json::value& v, T& out, JsonReadContext& ctx) {
    if constexpr (HasCodec<T>) {
        return JsonCodec<T>::Read(v, out, ctx);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!v.is_bool())
            return ctx.Fail("expected true or false");
        out = v.get_bool();
        return true;
    } else if constexpr (Integer<T>) {
        return ReadIntegral(v, out, ctx);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (v.is_double()) {
            const double d = v.get_double();
            // Narrowing a double beyond the target's range is undefined, and a number too large
            // for a double (1e400) reads as infinity, which no record can write back.
            if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
                return ctx.Fail("number out of range");
            out = static_cast<T>(d);
        } else if (v.is_int64())
            out = static_cast<T>(v.get_int64());
        else if (v.is_uint64())
            out = static_cast<T>(v.get_uint64());
        else
            return ctx.Fail("expected a number");
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        return ReadEnum(v, out, ctx);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (v.is_null()) {
            out.clear();
            return true;
        }
        if (!v.is_string())
            return ctx.Fail("expected a string");
        out.assign(v.get_string().data(), v.get_string().size());
        return true;
    } else if constexpr (std::is_same_v<T, boost::json::value>) {
        out = v;
        return true;
    } else if constexpr (std::is_same_v<T, boost::json::object>) {
        if (!v.is_object())
            return ctx.Fail("expected an object");
        out = v.get_object();
        return true;
    } else if constexpr (std::is_same_v<T, boost::json::array>) {
        if (!v.is_array())
            return ctx.Fail("expected an array");
        out = v.get_array();
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (v.is_null()) {
            out.reset();
            return true;
        }
        typename T::value_type item{};
        if (!ReadValue(v, item, ctx))
            return false;
        out = std::move(item);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (v.is_null()) {
            out.clear();
            return true;
        }
        const boost::json::array* array = v.if_array();
        if (!array)
            return ctx.Fail("expected an array");
        T items;
        items.reserve(array->size());
        for (std::size_t i = 0; i < array->size(); ++i) {
            typename T::value_type item{};
            ctx.PushIndex(i);
            if (!ReadValue((*array)[i], item, ctx))
                return false;
            ctx.Pop();
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    } else if constexpr (IsMap<T>::value) {
        if (v.is_null()) {
            out.clear();
            return true;
        }
        const boost::json::object* object = v.if_object();
        if (!object)
            return ctx.Fail("expected an object");
        T items;
        for (const auto& entry : *object) {
            typename T::key_type key{};
            ctx.PushKey(entry.key());
            if (!ReadMapKey(entry.key(), key))
                return ctx.Fail("bad map key");
            typename T::mapped_type item{};
            if (!ReadValue(entry.value(), item, ctx))
                return false;
            ctx.Pop();
            items.insert_or_assign(std::move(key), std::move(item));
        }
        out = std::move(items);
        return true;
    } else if constexpr (Described<T>) {
        if (v.is_null()) {
            out = T{};
            return true;
        }
        const boost::json::object* object = v.if_object();
        if (!object)
            return ctx.Fail("expected an object");
        return ReadFields(*object, out, ctx);
    } else {
        static_assert(sizeof(T) == 0, "type is not a JSON record field: describe it or specialize qel::JsonCodec");
    }
}

template <class T>
void WriteFields(const T& value, JsonWriter& w) {
    boost::mp11::mp_for_each<decltype(Members<T>())>([&](auto d) {
        w.Key(KeyOf(d.name));
        WriteValue(value.*d.pointer, w);
    });
}

template <class K>
void WriteMapKey(const K& key, JsonWriter& w) {
    if constexpr (std::is_same_v<K, std::string>)
        w.Key(key);
    else
        w.Key(std::to_string(key));
}

template <class T>
void WriteValue(const T& value, JsonWriter& w) {
    if constexpr (HasCodec<T>) {
        JsonCodec<T>::Write(value, w);
    } else if constexpr (std::is_same_v<T, bool>) {
        w.Bool(value);
    } else if constexpr (Integer<T>) {
        if constexpr (std::is_signed_v<T>)
            w.Int(static_cast<std::int64_t>(value));
        else
            w.UInt(static_cast<std::uint64_t>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        w.Double(static_cast<double>(value));
    } else if constexpr (std::is_enum_v<T>) {
        WriteValue(static_cast<std::underlying_type_t<T>>(value), w);
    } else if constexpr (std::is_same_v<T, std::string>) {
        w.String(value);
    } else if constexpr (std::is_same_v<T, boost::json::value> || std::is_same_v<T, boost::json::object> ||
                         std::is_same_v<T, boost::json::array>) {
        w.Value(value);
    } else if constexpr (IsOptional<T>::value) {
        if (value)
            WriteValue(*value, w);
        else
            w.Null();
    } else if constexpr (IsVector<T>::value) {
        w.BeginArray();
        for (const auto& item : value) {
            if constexpr (std::is_same_v<typename T::value_type, bool>)
                w.Bool(static_cast<bool>(item));
            else
                WriteValue(item, w);
        }
        w.EndArray();
    } else if constexpr (IsMap<T>::value) {
        w.BeginObject();
        for (const auto& [key, item] : value) {
            WriteMapKey(key, w);
            WriteValue(item, w);
        }
        w.EndObject();
    } else if constexpr (Described<T>) {
        w.BeginObject();
        WriteFields(value, w);
        w.EndObject();
    } else {
        static_assert(sizeof(T) == 0, "type is not a JSON record field: describe it or specialize qel::JsonCodec");
    }
}

} // namespace json_detail

namespace JsonRecord {

// Parses JSON text with bounded nesting. Returns none and sets `error` on bad text.
std::optional<boost::json::value> ParseValue(std::string_view text, std::string* error = nullptr);

// Text of a JSON value: compact, or indented by two blanks per level.
std::string Serialize(const boost::json::value& value);
std::string SerializeIndented(const boost::json::value& value);

// Reads `v` into `out` (fields missing from `v` keep their values). On failure returns false,
// sets `error`, and `out` may hold part of the input.
template <class T>
bool Read(const boost::json::value& v, T& out, std::string* error = nullptr) {
    JsonReadContext ctx;
    if (json_detail::ReadValue(v, out, ctx))
        return true;
    if (error)
        *error = ctx.Error();
    return false;
}

// Reads the described fields of `T` from `object` into `out`, for callers that handle extra keys
// of their own (such as a type tag).
template <class T>
bool ReadFields(const boost::json::object& object, T& out, std::string* error = nullptr) {
    JsonReadContext ctx;
    if (json_detail::ReadFields(object, out, ctx))
        return true;
    if (error)
        *error = ctx.Error();
    return false;
}

namespace detail {
bool ParseInto(std::string_view text, std::string* error,
               bool (*read)(const boost::json::value&, void*, std::string*), void* out);
}

// Reads a record from JSON text into `out` (missing keys keep their values).
template <class T>
bool Parse(std::string_view text, T& out, std::string* error = nullptr) {
    return detail::ParseInto(
        text, error,
        [](const boost::json::value& v, void* target, std::string* err) {
            return Read(v, *static_cast<T*>(target), err);
        },
        &out);
}

// A new record read from JSON text, or none with `error` set.
template <class T>
std::optional<T> Parse(std::string_view text, std::string* error = nullptr) {
    T out{};
    if (!Parse(text, out, error))
        return std::nullopt;
    return out;
}

template <class T>
void Write(const T& value, JsonWriter& w) {
    json_detail::WriteValue(value, w);
}

// Writes the described fields of `T` as keys of the object the writer is in.
template <class T>
void WriteFields(const T& value, JsonWriter& w) {
    json_detail::WriteFields(value, w);
}

template <class T>
std::string Serialize(const T& value) {
    std::string out;
    JsonWriter w(out);
    json_detail::WriteValue(value, w);
    return out;
}

template <class T>
std::string SerializeIndented(const T& value) {
    std::string out;
    JsonWriter w(out, true);
    json_detail::WriteValue(value, w);
    return out;
}

template <class T>
boost::json::value ToValue(const T& value) {
    auto parsed = ParseValue(Serialize(value));
    return parsed ? std::move(*parsed) : boost::json::value();
}

} // namespace JsonRecord

} // namespace qel
