/*
 * LocalizeKey uses the default text only while no key is assigned; a key without text gives "".
 */
#include "foundation/localization/LString.h"

#include "foundation/localization/LocalizationUtility.h"

namespace qel {

std::string LString::LocalizeKey() const { return _key ? LocalizationUtility::LocalizeKey(*_key) : v; }

std::string LString::ToString() const { return "(LString v=" + v + " key=" + _key.value_or("") + ")"; }

} // namespace qel
