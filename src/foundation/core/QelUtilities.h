#pragma once

#include "foundation/core/EnumNames.h"
#include "foundation/core/IRandom.h"
#include "foundation/core/SystemRandom.h"


#include <cctype>
#include <charconv>
#include <type_traits>

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qel {

// Shared static helpers. Zip/UnZip fix the battle payload format and run on any thread.
// A packed payload that cannot be unpacked (malformed, truncated, oversized).
class PayloadException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class QelUtilities {
public:
    // Largest unpacked text accepted by UnZip, in UTF-16LE bytes. Peers state the length, so it
    // is capped before anything is allocated.
    static constexpr std::int32_t MaxUnzippedBytes = 4 * 1024 * 1024;
    // zlib level Zip writes with.
    static constexpr int ZipLevel = 6;

    // The battle payload: N (signed 32-bit little-endian, the byte count of the text in UTF-16LE)
    // followed by one gzip stream of those bytes. Text is UTF-8 on our side.
    static std::vector<std::uint8_t> Zip(std::string_view text);

    // Reverse of Zip; throws PayloadException "payload cannot be unpacked: <reason>" for fewer
    // than 4 bytes, a negative, odd or oversized N, a broken or unfinished gzip stream, a text
    // shorter or longer than N, or bytes after the gzip data. Any valid gzip stream is read.
    static std::string UnZip(std::span<const std::uint8_t> compressed);
    // The same without throwing: empty on failure, with the reason in `reason` when given.
    static std::optional<std::string> TryUnZip(std::span<const std::uint8_t> compressed, std::string* reason = nullptr);

    // The enumerator whose name equals `value` ignoring letter case, or whose number `value`
    // spells; `defaultValue` otherwise. E must be described with BOOST_DESCRIBE_ENUM.
    template <class E>
    static E EnumFromString(std::string_view value, E defaultValue)
    {
        if (const std::optional<E> found = EnumFromName<E>(value)) {
            return *found;
        }
        std::string_view digits = value;
        while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.front()))) {
            digits.remove_prefix(1);
        }
        while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.back()))) {
            digits.remove_suffix(1);
        }
        if (!digits.empty() && digits.front() == '+') {
            digits.remove_prefix(1);
        }
        std::underlying_type_t<E> number{};
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (!digits.empty() && ec == std::errc() && end == digits.data() + digits.size()) {
            return static_cast<E>(number);
        }
        return defaultValue;
    }

    // Removes the rich-text tags b, color and i (opening tags with their attributes and the
    // closing tags); other text is kept.
    static std::string StripRichText(std::string text);

    // The shared general-purpose generator; safe to use from any thread.
    static IRandom& Random();
    // Restarts the shared generator's sequence (a host that replays a run by its seed).
    static void SeedRandom(std::uint32_t seed);

    // Fisher-Yates with the calling thread's generator.
    template <class List>
    static void Shuffle(List& list)
    {
        IRandom& random = ThreadSafeRandom::ThisThreadsRandom();
        for (int k = static_cast<int>(list.size()); k >= 2; --k) {
            const int j = random.Next(0, k);
            using std::swap;
            swap(list[static_cast<std::size_t>(j)], list[static_cast<std::size_t>(k - 1)]);
        }
    }
};

} // namespace qel
