#pragma once

#include "foundation/localization/CompositeFormat.h"

#include <span>
#include <string>
#include <string_view>

namespace qel {

// Static helpers over LocalizationService::Instance().
class LocalizationUtility {
public:
    static std::string LocalizeKey(std::string_view key);

    // The localized text used as a composite pattern ({0}, {1:F2}, {{ }}) filled with `args`;
    // "" for a key without text. A malformed translated pattern is logged and shown unfilled.
    template <class... A>
        requires(sizeof...(A) > 0)
    static std::string LocalizeKey(std::string_view key, const A&... args)
    {
        const FormatArg list[] = {FormatArg(args)...};
        return LocalizeKeyWith(key, std::span<const FormatArg>(list, sizeof...(A)));
    }
    static std::string LocalizeKeyWith(std::string_view key, std::span<const FormatArg> args,
                                       const ICustomFormatter* formatter = nullptr);
};

} // namespace qel
