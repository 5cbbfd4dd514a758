#pragma once

#include "foundation/localization/Utf16.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace qel {

// `text` with every malformed UTF-8 sequence replaced by U+FFFD. The reports carry log lines,
// which may hold any bytes, inside JSON that their collectors read as UTF-8; one stray byte
// would otherwise make a whole batch or event unreadable. Any thread.
inline std::string ValidUtf8(std::string_view text)
{
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::string(text);
    return Utf16::DecodeLE(Utf16::EncodeLE(text));
}

} // namespace qel
