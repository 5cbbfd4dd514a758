#pragma once

#include <boost/json/value.hpp>

#include <optional>
#include <string_view>

namespace qel {

// Key/value storage of small JSON records. Main thread only. The typed forms are on the
// LocalStorage facade.
class ILocalStorage {
public:
    virtual ~ILocalStorage() = default;

    // Stores `data` under `key`; a null `data` removes the record. False when it failed.
    virtual bool Save(std::string_view key, const boost::json::value* data) = 0;
    // The record, none when it is absent or unreadable.
    virtual std::optional<boost::json::value> Load(std::string_view key) = 0;
    // Whether a record was removed.
    virtual bool Remove(std::string_view key) = 0;
    // Told when a loaded record does not fit the asked record type.
    virtual void OnRecordUnreadable(std::string_view /*key*/, std::string_view /*error*/) {}
};

} // namespace qel
