#pragma once

#include "foundation/localization/CompositeFormat.h"
#include "foundation/localization/IDatabase.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

// Localized text by key in the current language. The most recently added table with a
// non-empty text wins; there is no fallback language. Main thread only, no lock.
class LocalizationService {
public:
    static LocalizationService& Instance();

    LocalizationService() = default;

    // The text of `key`, "" when no table has a non-empty one.
    std::string GetValue(std::string_view key) const;
    void Add(std::unique_ptr<IDatabase> database);
    void SetLanguage(std::string lang) { _language = std::move(lang); }
    const std::string& Language() const { return _language; }

    // Plural word-list formatting for the current language: Russian rules for exactly "ru",
    // one/other otherwise. `format` combines the number and the chosen word ("{0} {1}").
    std::unique_ptr<ICustomFormatter> GetPluralFormat(std::string format) const;

private:
    std::vector<std::unique_ptr<IDatabase>> _databases;
    std::string _language = "en";
};

} // namespace qel
