/*
 * Creates or deletes a folder through the throwing std::filesystem calls, so a failure reaches the
 * caller as filesystem_error.
 */
#include "foundation/core/FileUtils.h"

#include <filesystem>

namespace qel {

void FileUtils::EnsureFolder(const std::string& path, bool empty)
{
    if (!std::filesystem::exists(path)) {
        std::filesystem::create_directories(path);
    } else if (empty) {
        std::filesystem::remove_all(path);
    }
}

} // namespace qel
