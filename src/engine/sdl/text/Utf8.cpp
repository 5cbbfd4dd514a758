/*
 * Turns UTF-8 bytes into code points one sequence at a time, and cuts the last sequence off a
 * string by stepping back over continuation bytes (those of the form 10xxxxxx).
 */
#include "engine/sdl/text/Utf8.h"

namespace qel {

std::u32string DecodeUtf8(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char lead = *p;
        int extra = 0;
        char32_t cp = 0;
        // The smallest value that needs this many bytes; a smaller result is an overlong form, as
        // with C0 80, which yields 0 against a minimum of 0x80.
        char32_t min = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++p;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, cp = lead & 0x1F, min = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, cp = lead & 0x0F, min = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, cp = lead & 0x07, min = 0x10000;
        } else {
            out.push_back(U'\uFFFD');
            ++p;
            continue;
        }
        int i = 1;
        // Stops at the first byte that does not continue the sequence, so that byte is decoded
        // afresh: E2 82 41 gives one U+FFFD, then 'A'.
        for (; i <= extra && p + i < end && (p[i] & 0xC0) == 0x80; ++i)
            cp = (cp << 6) | (p[i] & 0x3F);
        if (i <= extra || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(U'\uFFFD');
            p += i; // skip the lead and the continuation bytes read
            continue;
        }
        out.push_back(cp);
        p += extra + 1;
    }
    return out;
}

void PopLastCodePoint(std::string& text)
{
    if (text.empty())
        return;
    std::size_t i = text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
        --i;
    text.erase(i);
}

} // namespace qel
