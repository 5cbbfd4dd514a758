#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qel::Utf16 {

// UTF-8 text as UTF-16LE bytes without a byte-order mark. Characters outside the Basic
// Multilingual Plane become surrogate pairs; malformed UTF-8 becomes U+FFFD.
std::vector<std::uint8_t> EncodeLE(std::string_view utf8);

// UTF-16LE bytes (even count) back to UTF-8. An unpaired surrogate becomes U+FFFD.
std::string DecodeLE(std::span<const std::uint8_t> bytes);

} // namespace qel::Utf16
