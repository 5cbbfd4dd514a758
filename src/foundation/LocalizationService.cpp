/*
 * Looks up texts in a list of databases, the last added taking precedence. An empty text counts as
 * missing, so the search goes on to earlier databases and ends with an empty string.
 */
#include "foundation/LocalizationService.h"

namespace qel {

LocalizationService& LocalizationService::Instance()
{
    static LocalizationService service;
    return service;
}

std::string LocalizationService::GetValue(std::string_view key) const
{
    for (auto it = _databases.rbegin(); it != _databases.rend(); ++it) {
        const std::string* text = (*it)->GetString(key, _language);
        if (text && !text->empty())
            return *text;
    }
    return {};
}

void LocalizationService::Add(std::unique_ptr<IDatabase> database)
{
    if (database)
        _databases.push_back(std::move(database));
}

} // namespace qel
