/*
 * Maps type names to the factory, reader and instance test that build and examine data objects,
 * with a second map from C++ type back to name. Register fills both maps; Read looks up a record's
 * type, makes an object, lets the reader fill it and names it last. One non-recursive mutex guards
 * both maps, and the registered callbacks run only after it is released.
 */
#include "foundation/data/DataObjectTypes.h"

#include <boost/core/demangle.hpp>

#include <atomic>
#include <map>
#include <mutex>
#include <stdexcept>
#include <typeindex>

namespace qel {

namespace {

struct TypeEntry {
    DataObjectTypes::TypeInfo info;
    std::type_index type;
};

struct Registry {
    std::mutex mutex;
    // The transparent std::less<> lets a string_view be looked up without building a std::string.
    std::map<std::string, TypeEntry, std::less<>> byName;
    std::map<std::type_index, std::string> byType;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

// Read does not consult this flag and fails on an unknown type either way; skipping is up to the
// code that calls it.
std::atomic<bool> skipUnregistered{false};

} // namespace

void DataObjectTypes::SetSkipUnregisteredTypes(bool skip) { skipUnregistered.store(skip); }

bool DataObjectTypes::SkipUnregisteredTypes() { return skipUnregistered.load(); }

void DataObjectTypes::Register(std::string typeName, const std::type_info& type, Factory factory,
                               Reader reader, InstanceTest isInstance, std::vector<std::string> fields)
{
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto found = r.byName.find(typeName);
    if (found != r.byName.end()) {
        // For the same name and type the first registration stands and the new callbacks are
        // dropped.
        if (found->second.type != std::type_index(type))
            throw std::logic_error("data object type name registered twice: " + typeName);
        return;
    }
    // emplace keeps an existing entry, so a type registered under two names is reported by
    // TypeNameOf under the first.
    r.byType.emplace(std::type_index(type), typeName);
    // Copied beforehand because typeName is moved into the TypeInfo within the same call, where
    // the order of evaluating arguments is unspecified.
    std::string key = typeName;
    r.byName.emplace(std::move(key),
                     TypeEntry{TypeInfo{std::move(typeName), std::move(factory), std::move(reader),
                                        std::move(isInstance), std::move(fields)},
                               std::type_index(type)});
}

bool DataObjectTypes::IsRegistered(std::string_view typeName)
{
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    return r.byName.find(typeName) != r.byName.end();
}

std::optional<DataObjectTypes::TypeInfo> DataObjectTypes::Find(std::string_view typeName)
{
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto found = r.byName.find(typeName);
    if (found == r.byName.end())
        return std::nullopt;
    return found->second.info;
}

std::shared_ptr<DataObject> DataObjectTypes::Read(const boost::json::value& record,
                                                  std::string_view assetName, std::string& error)
{
    error.clear();
    const boost::json::object* object = record.if_object();
    if (!object) {
        error = "a data object must be a JSON object";
        return nullptr;
    }
    const boost::json::value* typeValue = object->if_contains(TYPE_KEY);
    if (!typeValue || !typeValue->is_string()) {
        error = std::string(TYPE_KEY) + ": missing or not a text";
        return nullptr;
    }
    const std::string_view typeName = typeValue->get_string();

    // Copied out so that they run unlocked: a reader that called back into the registry would
    // otherwise deadlock.
    Factory factory;
    Reader reader;
    {
        Registry& r = TheRegistry();
        std::lock_guard lock(r.mutex);
        auto found = r.byName.find(typeName);
        if (found == r.byName.end()) {
            error = std::string(TYPE_KEY) + ": unknown data object type \"" + std::string(typeName) + "\"";
            return nullptr;
        }
        factory = found->second.info.factory;
        reader = found->second.info.reader;
    }

    // The reader gets a copy without the type key, which is not a field of the object; the
    // caller's record stays unchanged.
    boost::json::object fields = *object;
    fields.erase(TYPE_KEY);
    std::unique_ptr<DataObject> made = factory();
    error = reader(fields, *made);
    if (!error.empty())
        return nullptr;
    made->_name = std::string(assetName);
    return std::shared_ptr<DataObject>(std::move(made));
}

std::string DataObjectTypes::TypeNameOf(const DataObject& object)
{
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    // typeid on a polymorphic reference gives the object's most derived type, so an unregistered
    // subclass is not reported under its base's name.
    auto found = r.byType.find(std::type_index(typeid(object)));
    if (found != r.byType.end())
        return found->second;
    std::string name = boost::core::demangle(typeid(object).name());
    // Drops the namespace or enclosing class: qel::GameItem becomes GameItem.
    if (auto colon = name.rfind("::"); colon != std::string::npos)
        name.erase(0, colon + 2);
    return name;
}

bool DataObjectTypes::IsA(const DataObject& object, std::string_view typeName)
{
    InstanceTest test;
    {
        Registry& r = TheRegistry();
        std::lock_guard lock(r.mutex);
        auto found = r.byName.find(typeName);
        if (found == r.byName.end())
            return false;
        test = found->second.info.isInstance;
    }
    return test(object);
}

} // namespace qel
