#include "foundation/storage/DictionaryStorage.h"

#include "foundation/json/JsonRecord.h"

#include <boost/json/serialize.hpp>

namespace qel {

bool DictionaryStorage::Save(std::string_view key, const boost::json::value* data)
{
    if (!data) {
        Remove(key);
        return true;
    }
    _dictionary.insert_or_assign(std::string(key), boost::json::serialize(*data));
    return true;
}

std::optional<boost::json::value> DictionaryStorage::Load(std::string_view key)
{
    auto found = _dictionary.find(key);
    if (found == _dictionary.end())
        return std::nullopt;
    // The map is the caller's and may hold any text: one that is not a record reads as absent,
    // under the same limits as every other record text (nesting depth included).
    return JsonRecord::ParseValue(found->second);
}

bool DictionaryStorage::Remove(std::string_view key)
{
    auto found = _dictionary.find(key);
    if (found == _dictionary.end())
        return false;
    _dictionary.erase(found);
    return true;
}

} // namespace qel
