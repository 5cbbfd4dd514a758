#pragma once

#include <string>

namespace qel {

class PathUtils {
public:
    // The absolute, normalized form of `path` (relative to the working directory) as a file URI
    // ("file:///abs/path/"), characters outside the URI path set percent-encoded. A trailing
    // separator is kept.
    static std::string ToURI(const std::string& path);
};

} // namespace qel
