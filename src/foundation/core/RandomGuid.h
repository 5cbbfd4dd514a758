#pragma once

#include <string>

namespace qel {

// A random (version 4, variant 1) GUID from the system's cryptographic random source, in
// lowercase hexadecimal: 36 characters with hyphens (8-4-4-4-12), or the 32 digits alone.
// Any thread.
enum class GuidForm { Hyphenated, Digits };
std::string RandomGuid(GuidForm form);

} // namespace qel
