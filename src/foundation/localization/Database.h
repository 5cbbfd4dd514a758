#pragma once

#include "foundation/localization/IDatabase.h"

#include <map>
#include <string>

namespace qel {

// A lookup table held in memory: language code -> key -> text.
class Database final : public IDatabase {
public:
    using Table = std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>>;

    explicit Database(Table localization) : _localization(std::move(localization)) {}

    const std::string* GetString(std::string_view key, std::string_view lang) const override;

private:
    Table _localization;
};

} // namespace qel
