#pragma once

#include <string>
#include <string_view>

namespace qel {

// One localization lookup table.
class IDatabase {
public:
    virtual ~IDatabase() = default;
    // The text of `key` in `lang`, null when the table has none. Owned by the table.
    virtual const std::string* GetString(std::string_view key, std::string_view lang) const = 0;
};

} // namespace qel
