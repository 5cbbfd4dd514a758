/*
 * Looks up the language first, then the key, and returns a pointer into the map, valid while the
 * Database lives.
 */
#include "foundation/localization/Database.h"

namespace qel {

const std::string* Database::GetString(std::string_view key, std::string_view lang) const
{
    auto language = _localization.find(lang);
    if (language == _localization.end())
        return nullptr;
    auto text = language->second.find(key);
    return text == language->second.end() ? nullptr : &text->second;
}

} // namespace qel
