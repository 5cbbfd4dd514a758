/*
 * Digests a buffer already in memory and normalizes hash text. HashHex and ParseHash both yield
 * lowercase hex, so their results can be compared as plain strings.
 */
#include "foundation/bundles/BundleChecksum.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace qel {

std::string BundleChecksum::HashHex(std::string_view bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("bundle hash could not be computed");
    static const char* hex = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        // The high four bits come first, so byte 0x0a becomes "0a" and MD5's 16 bytes give 32
        // digits.
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 15];
    }
    return text;
}

std::uint32_t BundleChecksum::Crc32(std::string_view bytes)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes 32-bit lengths; feed large inputs in pieces.
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // A piece of at most 1 GiB fits zlib's length type, and the running crc carries over, so
        // splitting does not change the result.
        const uInt piece = static_cast<uInt>(std::min<std::size_t>(left, 1u << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(data), piece);
        data += piece;
        left -= piece;
    }
    return static_cast<std::uint32_t>(crc);
}

std::optional<std::string> BundleChecksum::ParseHash(std::string_view text)
{
    // Nothing is trimmed: a "0x" prefix or a stray blank makes the text invalid.
    if (text.size() != 32)
        return std::nullopt;
    std::string folded;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            folded += c;
        else if (c >= 'a' && c <= 'f')
            folded += c;
        else if (c >= 'A' && c <= 'F')
            folded += static_cast<char>(c - 'A' + 'a');
        else
            return std::nullopt;
    }
    return folded;
}

} // namespace qel
