/*
 * Fetches texts from the shared LocalizationService and, when arguments are given, fills them in
 * as composite patterns.
 */
#include "foundation/localization/LocalizationUtility.h"

#include "foundation/localization/LocalizationService.h"
#include "foundation/core/Log.h"

namespace qel {

std::string LocalizationUtility::LocalizeKey(std::string_view key)
{
    return LocalizationService::Instance().GetValue(key);
}

std::string LocalizationUtility::LocalizeKeyWith(std::string_view key, std::span<const FormatArg> args,
                                                 const ICustomFormatter* formatter)
{
    std::string text = LocalizeKey(key);
    if (text.empty())
        return text;
    // Only FormatError is caught, so other exceptions reach the caller. The fallback returns the
    // pattern with its placeholders visible, such as "{0}".
    try {
        return FormatArgs(text, args, formatter);
    } catch (const FormatError& error) {
        Log::Warning("LocalizeKey " + std::string(key) + ": bad pattern: " + error.what());
        return text;
    }
}

} // namespace qel
