#pragma once

#include <string>
#include <string_view>

namespace qel {

// The code points of UTF-8 text; malformed bytes (bad lead or continuation bytes, overlong
// forms, surrogates, values past U+10FFFF) each become U+FFFD, so any byte string decodes.
std::u32string DecodeUtf8(std::string_view text);

// Removes the last code point of UTF-8 text (a backspace in a text field); nothing when empty.
void PopLastCodePoint(std::string& text);

} // namespace qel
