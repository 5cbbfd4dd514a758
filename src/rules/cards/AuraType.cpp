/*
 * Turns an aura type into text for logs, with its number as the fallback.
 */
#include "rules/cards/AuraType.h"

#include <boost/describe/enum_to_string.hpp>

#include <string>

namespace qel {

std::string ToString(AuraType type)
{
    const char* name = boost::describe::enum_to_string(type, nullptr);
    return name != nullptr ? std::string(name) : std::to_string(static_cast<int>(type));
}

} // namespace qel
