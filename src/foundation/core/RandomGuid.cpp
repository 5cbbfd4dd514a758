/*
 * Draws 16 random bytes, stamps the version and variant bits on them and writes them as
 * hexadecimal text.
 */
#include "foundation/core/RandomGuid.h"

#include <openssl/rand.h>

#include <array>
#include <random>

namespace qel {

std::string RandomGuid(GuidForm form)
{
    std::array<unsigned char, 16> bytes{};
    // When OpenSSL's generator reports failure, every byte is drawn from std::random_device
    // instead.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        std::random_device device;
        for (auto& b : bytes)
            b = static_cast<unsigned char>(device());
    }
    // Only the marked bits change: 0xA7 becomes 0x47 here, and 0xFF becomes 0xBF in byte 8.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80); // variant 1
    static constexpr char HEX[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (form == GuidForm::Hyphenated && (i == 4 || i == 6 || i == 8 || i == 10))
            text += '-';
        text += HEX[bytes[i] >> 4];
        text += HEX[bytes[i] & 0x0F];
    }
    return text;
}

} // namespace qel
