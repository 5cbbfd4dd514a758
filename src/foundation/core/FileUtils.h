#pragma once

#include <string>

namespace qel {

class FileUtils {
public:
    // Creates the folder when missing. When it exists and `empty` is true it is deleted with
    // all its contents (and not created again); otherwise an existing folder is left alone.
    static void EnsureFolder(const std::string& path, bool empty);
};

} // namespace qel
