#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qel {

// The two digests a bundle file is known by: its 128-bit version hash (MD5 of the file, as 32
// lowercase hex digits) and its CRC-32 (zlib's).
struct BundleChecksum {
    static std::string HashHex(std::string_view bytes);
    static std::uint32_t Crc32(std::string_view bytes);

    // A hash text as the cache keeps it: exactly 32 hex digits, folded to lowercase; none for
    // anything else.
    static std::optional<std::string> ParseHash(std::string_view text);
};

} // namespace qel
