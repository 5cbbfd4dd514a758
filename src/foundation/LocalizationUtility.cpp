/*
 * Forwards key lookups to the shared LocalizationService; a key without text gives an empty
 * string.
 */
#include "foundation/LocalizationUtility.h"

#include "foundation/LocalizationService.h"

namespace qel {

std::string LocalizationUtility::LocalizeKey(std::string_view key)
{
    return LocalizationService::Instance().GetValue(key);
}

} // namespace qel
