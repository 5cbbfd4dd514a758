#pragma once

#include "foundation/data/DataObject.h"
#include "foundation/json/JsonRecord.h"

#include <boost/json/value.hpp>

#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace qel {

// Registry of the data object types that authored data may name, so that the loader and the
// pack tool build objects by type name without knowing the libraries that define them.
// Each library registers its types from one explicit function called at start (hosts, tests,
// datatool); registering the same name for the same type again is harmless.
//
// Authored record: {"$type": "<registered name>", "uniqueKind": "...", <fields by name>}.
class DataObjectTypes {
public:
    static constexpr std::string_view TYPE_KEY = "$type";

    // Reads the record's fields (except "$type") into a default-made object; returns the error
    // text (naming the field) or an empty text.
    using Reader = std::function<std::string(const boost::json::object& record, DataObject& into)>;
    using Factory = std::function<std::unique_ptr<DataObject>()>;
    using InstanceTest = std::function<bool(const DataObject&)>;

    struct TypeInfo {
        std::string name;
        Factory factory;
        Reader reader;
        InstanceTest isInstance;
        // The record keys the type reads (its described fields, base fields first).
        std::vector<std::string> fields;
    };

    template <class T>
    static void Register(std::string typeName);

    // Low-level form of Register: the pieces a type needs. Throws std::logic_error when the
    // name is taken by another type.
    static void Register(std::string typeName, const std::type_info& type, Factory factory,
                         Reader reader, InstanceTest isInstance, std::vector<std::string> fields = {});

    // The registration of a type name, none when unknown.
    static std::optional<TypeInfo> Find(std::string_view typeName);

    static bool IsRegistered(std::string_view typeName);

    // Builds the data object of one authored record named `assetName`. On failure returns null
    // and sets `error` ("$type" missing or unknown, or the reader's error).
    static std::shared_ptr<DataObject> Read(const boost::json::value& record,
                                            std::string_view assetName, std::string& error);

    // The registered name of the object's own type (its C++ type name when unregistered).
    static std::string TypeNameOf(const DataObject& object);

    // Whether `object` is of the registered type `typeName` or derives from it; false for an
    // unknown name.
    static bool IsA(const DataObject& object, std::string_view typeName);

    // Opt-in for test hosts that load game data holding types of libraries they do not link:
    // bundles then skip records of unregistered types (one warning per type and bundle)
    // instead of failing. Real hosts and the pack tool keep refusing them. Main thread.
    static void SetSkipUnregisteredTypes(bool skip);
    static bool SkipUnregisteredTypes();

    // Names given to the object at load time only; exposed for tests that build objects.
    static void SetName(DataObject& object, std::string name) { object._name = std::move(name); }
};

template <class T>
void DataObjectTypes::Register(std::string typeName)
{
    static_assert(std::is_base_of_v<DataObject, T>, "a data object type derives from DataObject");
    std::vector<std::string> fields;
    boost::mp11::mp_for_each<decltype(json_detail::Members<T>())>(
        [&](auto d) { fields.emplace_back(json_detail::KeyOf(d.name)); });
    Register(
        std::move(typeName), typeid(T), [] { return std::make_unique<T>(); },
        [](const boost::json::object& record, DataObject& into) {
            std::string error;
            if (!JsonRecord::ReadFields(record, static_cast<T&>(into), &error))
                return error.empty() ? std::string("unreadable record") : error;
            return std::string();
        },
        [](const DataObject& object) { return dynamic_cast<const T*>(&object) != nullptr; }, std::move(fields));
}

} // namespace qel
