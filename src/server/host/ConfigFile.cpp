/*
 * Opens the file in binary, so its bytes arrive unchanged, and only when that fails asks whether
 * the path exists, which separates an absent file from an unreadable one.
 */
#include "server/host/ConfigFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace qel {

ConfigFileText ReadConfigFile(const std::string& path)
{
    ConfigFileText result;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::error_code ec;
        if (std::filesystem::exists(path, ec))
            result.error = "config.json can't be read: cannot open " + path;
        return result;
    }
    std::ostringstream text;
    text << file.rdbuf();
    result.text = text.str();
    return result;
}

}  // namespace qel
