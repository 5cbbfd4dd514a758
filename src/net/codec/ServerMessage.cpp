/*
 * Holds a battle frame and converts between its parts and their wire form. WriteToStream checks
 * the limits, grows the buffer once by FrameSize, and fills in the length prefix, name, payload
 * length and payload. In the other direction DecodeCommandName turns received name bytes into
 * valid UTF-8, and Printable escapes a name for logs.
 */
#include "net/codec/ServerMessage.h"

#include <cstring>

namespace qel {

ServerMessage::ServerMessage(std::string command, std::optional<std::vector<std::uint8_t>> data)
    : Command(std::move(command)), Data(std::move(data))
{
    // Keeps the rule that Data is absent or non-empty. Data is a public member, so code that
    // assigns it directly must keep the rule itself.
    if (Data && Data->empty()) Data.reset();
}

std::span<const std::uint8_t> ServerMessage::Payload() const
{
    // The span points into Data and is valid until that vector is changed or destroyed.
    return Data ? std::span<const std::uint8_t>(*Data) : std::span<const std::uint8_t>();
}

namespace {
std::size_t PrefixBytes(std::size_t length)
{
    // Starts at one because a zero length still takes a byte. 127 needs one byte, 128 needs two.
    std::size_t bytes = 1;
    while (length >= 0x80) {
        length >>= 7;
        ++bytes;
    }
    return bytes;
}
}  // namespace

std::size_t ServerMessage::FrameSize(std::string_view command, std::size_t payloadBytes)
{
    // A 12-byte name with 300 payload bytes takes 1 + 12 + 2 + 300 = 315. WriteToStream writes
    // exactly this many bytes, so the two must change together.
    return PrefixBytes(command.size()) + command.size() + 2 + payloadBytes;
}

bool ServerMessage::WriteToStream(std::vector<std::uint8_t>& out, std::string_view command,
                                  std::span<const std::uint8_t> data)
{
    // The reader takes a signed 32-bit count, so longer names cannot be framed either.
    if (data.size() > MaxPayloadBytes || command.size() > 0x7FFFFFFFu) return false;
    const std::size_t start = out.size();
    // May move the buffer, so the write pointer is taken afterwards, and neither `command` nor
    // `data` may point into `out`.
    out.resize(start + FrameSize(command, data.size()));
    std::uint8_t* p = out.data() + start;
    std::size_t length = command.size();
    // The cast keeps the low eight bits, with the high bit marking a further byte: 300 becomes
    // 0xAC 0x02.
    while (length >= 0x80) {
        *p++ = static_cast<std::uint8_t>(length | 0x80);
        length >>= 7;
    }
    *p++ = static_cast<std::uint8_t>(length);
    if (!command.empty()) std::memcpy(p, command.data(), command.size());
    p += command.size();
    *p++ = static_cast<std::uint8_t>(data.size() & 0xFF);
    *p++ = static_cast<std::uint8_t>(data.size() >> 8);
    if (!data.empty()) std::memcpy(p, data.data(), data.size());
    return true;
}

namespace {
// Length of the valid UTF-8 sequence at `p`, or 0 when it is not one (WHATWG/Unicode "maximal
// subpart" rules are not needed here: each invalid lead or stray byte becomes one U+FFFD).
std::size_t ValidSequence(const std::uint8_t* p, std::size_t left)
{
    const std::uint8_t b = p[0];
    if (b < 0x80) return 1;
    std::size_t n = 0;
    // These bounds apply to the second byte. The narrower ones refuse overlong forms after 0xE0
    // and 0xF0, and values above U+10FFFF after 0xF4.
    std::uint8_t lo = 0x80, hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        if (b == 0xE0) lo = 0xA0;
        if (b == 0xED) hi = 0x9F;  // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        if (b == 0xF0) lo = 0x90;
        if (b == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (left < n) return 0;
    if (p[1] < lo || p[1] > hi) return 0;
    for (std::size_t i = 2; i < n; ++i)
        if ((p[i] & 0xC0) != 0x80) return 0;
    return n;
}
}  // namespace

std::string DecodeCommandName(std::span<const std::uint8_t> bytes)
{
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::size_t n = ValidSequence(bytes.data() + i, bytes.size() - i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            // Advances by one byte, so the rest of a broken sequence is examined again: E2 82 41
            // gives two U+FFFD and then "A".
            ++i;
        } else {
            out.append(reinterpret_cast<const char*>(bytes.data() + i), n);
            i += n;
        }
    }
    return out;
}

std::string ServerMessage::Printable(std::string_view command)
{
    static constexpr char HEX[] = "0123456789abcdef";
    std::string text;
    text.reserve(command.size());
    for (const char c : command) {
        const auto byte = static_cast<unsigned char>(c);
        // Escaping the backslash too keeps the result unambiguous: a newline becomes \x0a, while a
        // name that spells out those four characters starts with \x5c.
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            text += c;
        } else {
            text += "\\x";
            text += HEX[byte >> 4];
            text += HEX[byte & 0xf];
        }
    }
    return text;
}

}  // namespace qel
