#pragma once

#include "foundation/DataObject.h"

#include <boost/json/value.hpp>

#include <functional>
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

    template <class T>
    static void Register(std::string typeName);

    // Low-level form of Register: the pieces a type needs. Throws std::logic_error when the
    // name is taken by another type.
    static void Register(std::string typeName, const std::type_info& type, Factory factory,
                         Reader reader, InstanceTest isInstance);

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

    // Names given to the object at load time only; exposed for tests that build objects.
    static void SetName(DataObject& object, std::string name) { object._name = std::move(name); }
};

} // namespace qel
