/*
 * Converts text between UTF-8 and UTF-16LE bytes. Both directions allocate the largest possible
 * output up front, write through a raw pointer without bounds checks, and shrink the buffer to the
 * length written. The sizing rules in EncodeLE and DecodeLE must therefore hold for every branch
 * that writes. Malformed input raises no error; it is replaced and conversion goes on.
 */
#include "foundation/localization/Utf16.h"

#include <bit>
#include <cstring>

namespace qel::Utf16 {
namespace {

constexpr char32_t Replacement = 0xFFFD;

// Decodes one scalar value at `i` and advances `i`; malformed sequences give U+FFFD and skip
// one byte.
char32_t NextCodePoint(std::string_view s, std::size_t& i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int length = 0;
    char32_t cp = 0;
    // The smallest value that needs this many bytes, used below to reject overlong forms. C0 80
    // decodes to 0, which is under 0x80, so it is malformed.
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        length = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        ++i;
        return Replacement;
    }
    // A sequence cut off by the end of the text must not be read past it. A final E2 82 gives two
    // replacements, one for each byte, since only one byte is skipped at a time.
    if (i + static_cast<std::size_t>(length) > s.size()) {
        ++i;
        return Replacement;
    }
    for (int k = 1; k < length; ++k) {
        const unsigned char b = byte(i + static_cast<std::size_t>(k));
        if ((b & 0xC0) != 0x80) {
            ++i;
            return Replacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return Replacement;
    }
    i += static_cast<std::size_t>(length);
    return cp;
}

std::uint8_t* PutUnit(std::uint8_t* out, char32_t unit)
{
    out[0] = static_cast<std::uint8_t>(unit & 0xFF);
    out[1] = static_cast<std::uint8_t>((unit >> 8) & 0xFF);
    return out + 2;
}

// Writes one to four bytes and returns the position after them. It checks neither room nor value,
// so the caller must have sized the buffer and replaced lone surrogates beforehand.
char* PutUtf8(char* out, char32_t cp)
{
    if (cp < 0x80) {
        *out++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *out++ = static_cast<char>(0xC0 | (cp >> 6));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (cp >> 12));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (cp >> 18));
        *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

} // namespace

std::vector<std::uint8_t> EncodeLE(std::string_view utf8)
{
    // Every UTF-8 byte yields at most one code unit.
    std::vector<std::uint8_t> out(utf8.size() * 2);
    std::uint8_t* p = out.data();
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            p = PutUnit(p, b);
            ++i;
            continue;
        }
        const char32_t cp = NextCodePoint(utf8, i);
        if (cp >= 0x10000) {
            // The 20 bits left after the subtraction are split in two halves of ten: U+1F600 gives
            // v = 0xF600, hence the units D83D and DE00.
            const char32_t v = cp - 0x10000;
            p = PutUnit(p, 0xD800 + (v >> 10));
            p = PutUnit(p, 0xDC00 + (v & 0x3FF));
        } else {
            p = PutUnit(p, cp);
        }
    }
    out.resize(static_cast<std::size_t>(p - out.data()));
    return out;
}

std::string DecodeLE(std::span<const std::uint8_t> bytes)
{
    // The division drops an odd last byte.
    const std::size_t units = bytes.size() / 2;
    // At most three UTF-8 bytes per code unit (a pair of units makes four).
    std::string out(units * 3, '\0');
    char* p = out.data();
    const auto unitAt = [&](std::size_t k) {
        return static_cast<char32_t>(bytes[2 * k]) | (static_cast<char32_t>(bytes[2 * k + 1]) << 8);
    };
    for (std::size_t k = 0; k < units; ++k) {
        // Four ASCII units at a time: JSON records are nearly all ASCII. The mask reads the
        // block as little-endian.
        static_assert(std::endian::native == std::endian::little);
        while (k + 4 <= units) {
            std::uint64_t block;
            std::memcpy(&block, bytes.data() + 2 * k, sizeof block);
            // The mask covers the bits that are zero in every unit below 0x80. One larger unit,
            // such as 0x00E9, stops the block loop and is decoded singly below; blocks are tried
            // again on the next pass.
            if ((block & 0xFF80FF80FF80FF80ull) != 0) {
                break;
            }
            p[0] = static_cast<char>(bytes[2 * k]);
            p[1] = static_cast<char>(bytes[2 * k + 2]);
            p[2] = static_cast<char>(bytes[2 * k + 4]);
            p[3] = static_cast<char>(bytes[2 * k + 6]);
            p += 4;
            k += 4;
        }
        // The block loop may have consumed the last unit, and unitAt would then read past the end.
        if (k >= units) {
            break;
        }
        const char32_t u = unitAt(k);
        if (u < 0x80) {
            *p++ = static_cast<char>(u);
            continue;
        }
        if (u >= 0xD800 && u <= 0xDBFF && k + 1 < units) {
            const char32_t low = unitAt(k + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                p = PutUtf8(p, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                // The low surrogate is consumed here, on top of the loop's own step. D83D DE00
                // gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                ++k;
                continue;
            }
        }
        // Only the unpaired unit is replaced; the unit after it is decoded on its own in the next
        // pass.
        p = PutUtf8(p, (u >= 0xD800 && u <= 0xDFFF) ? Replacement : u);
    }
    out.resize(static_cast<std::size_t>(p - out.data()));
    return out;
}

} // namespace qel::Utf16
