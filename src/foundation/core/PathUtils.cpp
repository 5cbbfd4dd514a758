/*
 * Turns a file system path into a percent-encoded file URI, byte by byte, after making it absolute
 * and normalizing it.
 */
#include "foundation/core/PathUtils.h"

#include <cctype>
#include <filesystem>

namespace qel {

std::string PathUtils::ToURI(const std::string& path)
{
    const std::string absolute = std::filesystem::absolute(path).lexically_normal().generic_string();
    std::string uri = "file://";
    if (absolute.empty() || absolute.front() != '/') {
        uri += '/'; // drive-letter paths
    }
    static constexpr char Hex[] = "0123456789ABCDEF";
    for (unsigned char c : absolute) {
        if (std::isalnum(c) || std::string_view("/-._~!$&'()*+,;=:@").find(static_cast<char>(c)) != std::string_view::npos) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += Hex[c >> 4];
            uri += Hex[c & 0xF];
        }
    }
    return uri;
}

} // namespace qel
