#pragma once

#include <string>

namespace qel {

class PlatformUtils {
public:
    // The platform's name in paths and server calls: "android", "ios", or "win" for every
    // desktop build (Linux headless hosts included). Throws std::runtime_error
    // "Unsupported platform <name>" elsewhere.
    static std::string GetPlatformName();
};

} // namespace qel
