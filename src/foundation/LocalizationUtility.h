#pragma once

#include <string>
#include <string_view>

namespace qel {

// Static helpers over LocalizationService::Instance().
class LocalizationUtility {
public:
    static std::string LocalizeKey(std::string_view key);
};

} // namespace qel
