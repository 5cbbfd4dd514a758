#pragma once

#include "foundation/storage/ILocalStorage.h"
#include "foundation/json/JsonRecord.h"

#include <optional>
#include <string>
#include <string_view>

namespace qel {

// Typed records over a key/value storage; the *Data forms use the registry's ILocalStorage.
class LocalStorage {
public:
    template <class T>
    static bool Save(ILocalStorage& storage, std::string_view key, const T& record)
    {
        const boost::json::value value = JsonRecord::ToValue(record);
        return storage.Save(key, &value);
    }

    // The record, none when absent or unreadable (a record of the wrong shape is reported to
    // the storage, which logs it).
    template <class T>
    static std::optional<T> Load(ILocalStorage& storage, std::string_view key)
    {
        std::optional<boost::json::value> value = storage.Load(key);
        if (!value)
            return std::nullopt;
        T record{};
        std::string error;
        if (!JsonRecord::Read(*value, record, &error)) {
            storage.OnRecordUnreadable(key, error);
            return std::nullopt;
        }
        return record;
    }

    template <class T>
    static void SaveData(const T& objectToSave, std::string_view fileName)
    {
        Save(Storage(), fileName, objectToSave);
    }
    // Saving "nothing" removes the record.
    static void RemoveData(std::string_view fileName) { Storage().Save(fileName, nullptr); }
    template <class T>
    static std::optional<T> LoadData(std::string_view fileName)
    {
        return Load<T>(Storage(), fileName);
    }

    // The registry's storage.
    static ILocalStorage& Storage();
};

} // namespace qel
