/*
 * Picks the platform's name at compile time through preprocessor branches.
 */
#include "foundation/core/PlatformUtils.h"

#include <stdexcept>

namespace qel {

std::string PlatformUtils::GetPlatformName()
{
#if defined(__ANDROID__)
    // Tested before the desktop branch because Android compilers define __linux__ too.
    return "android";
#elif defined(__APPLE__)
#include <TargetConditionals.h>
#if TARGET_OS_IPHONE
    return "ios";
#else
    return "win";
#endif
#elif defined(_WIN32) || defined(__linux__)
    return "win";
#else
    throw std::runtime_error("Unsupported platform unknown");
#endif
}

} // namespace qel
