/*
 * Keeps the added tables and the current language, and answers each lookup by asking the tables
 * from newest to oldest.
 */
#include "foundation/localization/LocalizationService.h"

#include "foundation/localization/DefaultPluralProvider.h"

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
        // An empty text does not hide an older table's text; the search goes on.
        if (text && !text->empty())
            return *text;
    }
    return {};
}

std::unique_ptr<ICustomFormatter> LocalizationService::GetPluralFormat(std::string format) const
{
    // The choice is made at call time, so a later SetLanguage leaves providers already handed out
    // unchanged.
    if (_language == "ru")
        return std::make_unique<RuPluralProvider>(std::move(format));
    return std::make_unique<DefaultPluralProvider>(std::move(format));
}

void LocalizationService::Add(std::unique_ptr<IDatabase> database)
{
    // Null is dropped here because GetValue dereferences every stored pointer.
    if (database)
        _databases.push_back(std::move(database));
}

} // namespace qel
