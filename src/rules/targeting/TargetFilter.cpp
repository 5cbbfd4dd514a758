/*
 * Raises the error for an enum value without a conversion, giving its number.
 */
#include "rules/targeting/TargetFilter.h"

#include <stdexcept>
#include <string>

namespace qel {

void TargetFilter::ThrowUnknown(const char* enumName, int value)
{
    throw std::invalid_argument(std::string("Can't convert ") + enumName + ": " + std::to_string(value));
}

} // namespace qel
