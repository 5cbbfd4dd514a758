#pragma once

#include "foundation/storage/ILocalStorage.h"

#include <map>
#include <string>

namespace qel {

// Records in memory, as compact JSON texts in a map the caller owns and keeps alive (the map
// is written to, not copied). A text in the map that is not a record (or nests deeper than
// records may) loads as absent. Logs nothing.
class DictionaryStorage final : public ILocalStorage {
public:
    using Map = std::map<std::string, std::string, std::less<>>;

    explicit DictionaryStorage(Map& dictionary) : _dictionary(dictionary) {}

    bool Save(std::string_view key, const boost::json::value* data) override;
    std::optional<boost::json::value> Load(std::string_view key) override;
    bool Remove(std::string_view key) override;

private:
    Map& _dictionary; // owned by the caller
};

} // namespace qel
